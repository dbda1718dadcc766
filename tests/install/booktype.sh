#!/usr/bin/env bash
# With the installed MIME type registered, the desktop calls a .gc file a Folvenn book and
# opens it with Folvenn.
set -euo pipefail
prefix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The desktop's own databases, built from the installed files alone (as the package's triggers
# do on a user's machine). The entries name the installed programs, found on the PATH.
mkdir -p "$work/share"
cp -r "$prefix/share/mime" "$prefix/share/applications" "$work/share/"
export XDG_DATA_DIRS="$work/share:/usr/share" XDG_DATA_HOME="$work/home-data" XDG_CONFIG_HOME="$work/config"
export PATH="$prefix/bin:$PATH"
update-mime-database "$work/share/mime"
update-desktop-database "$work/share/applications"

# An encrypted book has no magic bytes: the name alone decides, whatever the bytes.
head -c 4096 /dev/urandom > "$work/故事.gc"
type=$(gio info -a standard::content-type "$work/故事.gc" | sed -n 's/^ *standard::content-type: //p')
[ "$type" = application/x-folvenn-book ] || { echo "a .gc file is $type"; exit 1; }

# A double click opens the page editor; the reader is offered under "open with".
# gio speaks the tests' language; its report is read in English.
handlers=$(LANGUAGE=C LC_ALL=C gio mime application/x-folvenn-book)
grep -q '^Default application .*: org.folvenn.Folvenn.desktop$' <<<"$handlers" \
  && grep -q 'org.folvenn.FolvennReader.desktop' <<<"$handlers" \
  || { echo "Folvenn books do not open with Folvenn:"; echo "$handlers"; exit 1; }
