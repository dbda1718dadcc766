#!/usr/bin/env bash
# The installed program works from what it installed: its template book, its web assets and
# its reader program; `folvenn BOOK.gc` opens the page editor on that book.
set -euo pipefail
prefix=$1
work=$(mktemp -d)
editor=
cleanup() {
  [ -n "$editor" ] && kill "$editor" 2>/dev/null && wait "$editor" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" FOLVENN_HOME="$work/home/folvenn" XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$HOME"
folvenn=$prefix/bin/folvenn
template=$prefix/share/folvenn/mhdzs

"$folvenn" new "$work/书"
cmp "$template" "$FOLVENN_HOME/mhdzs" || { echo "the program folder's template is not the installed one"; exit 1; }
cmp "$template" "$work/书.gc" || { echo "the new book is not the installed template"; exit 1; }
"$folvenn" info "$work/书.gc" --json | grep -q '"pages"' || { echo "info cannot read the new book"; exit 1; }
# The installed English texts: asked for English, a refusal is told in English.
refused=$(LANGUAGE=en "$folvenn" info "$work/无.gc" 2>&1 || true)
[[ $refused == "folvenn: Cannot find the book file"* ]] || { echo "the installed program does not speak English: $refused"; exit 1; }

"$folvenn" export-html "$work/书.gc" "$work/网页"
[ -s "$work/网页/index.html" ] && [ -s "$work/网页/page-flip.browser.js" ] \
  || { echo "the web edition lacks the installed page or page-flip"; exit 1; }

"$folvenn" publish "$work/书.gc" "$work/出版" --name 书一 >/dev/null
[ -s "$work/出版/书一.gc" ] && [ -x "$work/出版/读书器.exe" ] || { echo "publish wrote no book or reader"; exit 1; }
# The published reader starts and stays open on the book beside it until it is closed.
status=0
(cd "$work/出版" && timeout 5 ./读书器.exe >"$work/reader.log" 2>&1) || status=$?
[ "$status" -eq 124 ] || { echo "the published reader ended with $status:"; cat "$work/reader.log"; exit 1; }

# The page editor holds its pages in the work folder beside the book, recorded as that book's.
"$folvenn" "$work/书.gc" >"$work/editor.log" 2>&1 &
editor=$!
# However long a sanitized build on a busy machine takes to start, as long as it runs.
until [ -f "$work/dzs/.book" ]; do
  kill -0 "$editor" 2>/dev/null || { echo "folvenn BOOK.gc ended:"; cat "$work/editor.log"; exit 1; }
  sleep 0.2
done
[ "$(sed -n 2p "$work/dzs/.book" 2>/dev/null)" = 书.gc ] || { echo "the editor did not open 书.gc"; cat "$work/editor.log"; exit 1; }
[ -s "$work/dzs/ye0.jpg" ] || { echo "the editor's work folder holds no page 0"; exit 1; }
