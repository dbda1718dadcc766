#!/usr/bin/env bash
# The installed bash completion offers what each place of the command line takes.
set -uo pipefail
prefix=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source /usr/share/bash-completion/bash_completion
source "$prefix/share/bash-completion/completions/folvenn"

mkdir -p "$work/文件夹"
touch "$work/故事.gc" "$work/旧书.gc" "$work/正文.txt" "$work/封面.jpg"
cd "$work"

# Completes the last word of a command line as bash would after a Tab.
complete_line() {
  local line=$1
  COMP_LINE=$line COMP_POINT=${#line}
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  local function=_folvenn
  [ "${COMP_WORDS[0]}" = folvenn-reader ] && function=_folvenn_reader
  "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
}

failures=0
expect() {
  local line=$1 wanted=$2 got
  got=$(complete_line "$line")
  if [ "$got" != "$wanted" ]; then
    echo "'$line' completes to '$got', not '$wanted'"
    failures=$((failures + 1))
  fi
}

expect "folvenn ex" "export-html export-pdf extract"
expect "folvenn --v" "--version"
expect "folvenn 故" "故事.gc"
expect "folvenn info " "故事.gc 文件夹 旧书.gc"
expect "folvenn info 故事.gc --" "--json"
expect "folvenn extract 故事.gc " "文件夹"
expect "folvenn import 旧书.gc " "故事.gc 文件夹 旧书.gc"
expect "folvenn typeset 故事.gc " "文件夹 正文.txt"
expect "folvenn typeset 故事.gc 正文.txt --from-page " ""
expect "folvenn typeset 故事.gc 正文.txt --from-page 3 --s" "--size --spacing"
expect "folvenn export-pdf 故事.gc 书.pdf --paper " "A4 A5 page"
expect "folvenn export-pdf 故事.gc --title 标题 " "文件夹"
expect "folvenn publish 故事.gc 文件夹 --" "--lock --name --unlock"
expect "folvenn publish 故事.gc --name 书一 " "文件夹"
expect "folvenn-reader " "故事.gc 文件夹 旧书.gc"
exit $((failures > 0))
