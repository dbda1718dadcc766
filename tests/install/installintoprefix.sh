#!/usr/bin/env bash
# Installs the build into a fresh prefix, as a user's `cmake --install` would.
set -euo pipefail
build=$1 prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/folvenn bin/folvenn-reader lib/folvenn/folvenn-oldbook
  share/folvenn/mhdzs share/folvenn/web/index.html share/folvenn/web/page-flip.browser.js
  share/applications/org.folvenn.Folvenn.desktop share/applications/org.folvenn.FolvennReader.desktop
  share/mime/packages/org.folvenn.Folvenn.xml share/metainfo/org.folvenn.Folvenn.metainfo.xml
  share/icons/hicolor/scalable/apps/org.folvenn.Folvenn.svg
  share/icons/hicolor/48x48/apps/org.folvenn.Folvenn.png
  share/icons/hicolor/scalable/mimetypes/application-x-folvenn-book.svg
  share/icons/hicolor/256x256/mimetypes/application-x-folvenn-book.png
  share/man/man1/folvenn.1.gz share/man/man1/folvenn-reader.1.gz
  share/bash-completion/completions/folvenn share/bash-completion/completions/folvenn-reader
  share/doc/folvenn/copyright
)
status=0
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || { echo "not installed: $file"; status=1; }
done
for program in bin/folvenn lib/folvenn/folvenn-oldbook; do
  [ -x "$prefix/$program" ] || { echo "$program is not executable"; status=1; }
done
# A rendered icon is a PNG of its size, not a copy of the SVG.
# (the PNG header's width and height, big-endian, at bytes 16 to 23)
size=$(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/48x48/apps/org.folvenn.Folvenn.png" | tr -s ' ')
[ "$size" = " 0 0 0 48 0 0 0 48" ] || { echo "the 48x48 icon is not a 48x48 PNG:$size"; status=1; }
exit $status
