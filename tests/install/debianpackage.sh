#!/usr/bin/env bash
# The Debian package holds the installed files with their dependencies, and lintian finds no
# error in it.
set -euo pipefail
build=$1 source=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
deb=$("$source/scripts/package" "$build" "$out")

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/folvenn ./usr/bin/folvenn-reader ./usr/lib/folvenn/folvenn-oldbook ./usr/share/folvenn/mhdzs \
            ./usr/share/applications/org.folvenn.Folvenn.desktop ./usr/share/doc/folvenn/copyright \
            ./usr/share/doc/folvenn/changelog.Debian.gz ./usr/share/mime/packages/org.folvenn.Folvenn.xml; do
  grep -q " $file\$" <<<"$contents" || { echo "the package lacks $file"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsqlcipher libqt6widgets6 qt6-translations-l10n libqt6svg6 libmdb; do
  grep -q "$needed" <<<"$depends" || { echo "the package does not depend on $needed: $depends"; exit 1; }
done
lintian --fail-on error --tag-display-limit 0 "$deb"
