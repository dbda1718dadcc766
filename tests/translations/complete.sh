#!/bin/sh
# The English texts are whole: folvenn_en.ts is what lupdate makes of the code (no text missing,
# none left over) and every text in it is translated.
# Usage: complete.sh LUPDATE SOURCE_DIR FOLDER...
set -eu
lupdate=$1 source=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source/translations/folvenn_en.ts" "$work/folvenn_en.ts"
cd "$source"
"$lupdate" -silent -I . -locations none -no-obsolete -source-language zh_CN -target-language en "$@" \
  -ts "$work/folvenn_en.ts"
if ! diff -u translations/folvenn_en.ts "$work/folvenn_en.ts"; then
  echo "translations/folvenn_en.ts differs from the code's texts: build update_translations and translate" >&2
  exit 1
fi
if grep -n 'type="unfinished"' translations/folvenn_en.ts; then
  echo "translations/folvenn_en.ts has untranslated texts" >&2
  exit 1
fi
