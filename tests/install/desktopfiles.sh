#!/usr/bin/env bash
# The desktop entries and the metainfo pass the validators the desktops' own tools use.
set -euo pipefail
prefix=$1
desktop-file-validate "$prefix/share/applications/org.folvenn.Folvenn.desktop" \
                      "$prefix/share/applications/org.folvenn.FolvennReader.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/org.folvenn.Folvenn.metainfo.xml"
grep -qx 'Exec=folvenn %f' "$prefix/share/applications/org.folvenn.Folvenn.desktop"
grep -qx 'MimeType=application/x-folvenn-book;' "$prefix/share/applications/org.folvenn.Folvenn.desktop"
