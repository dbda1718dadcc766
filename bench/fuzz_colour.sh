#!/usr/bin/env bash
# Fuzzes the colour fields' parsers with libFuzzer under the address and undefined-behaviour
# sanitizers: bench/fuzz_colour.sh [SECONDS] (default 60). Needs clang; not part of ctest.
# Any crash, sanitizer report or broken invariant stops the run with a non-zero status and
# leaves the input as a crash-* file in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
mkdir -p "$out/corpus"

sources=(bench/fuzz_colour.cpp colour/colourtext.cpp colour/colourbytes.cpp colour/colourdepth.cpp)
# shellcheck disable=SC2046 # pkg-config gives several flags
clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -I. $(pkg-config --cflags Qt6Core) "${sources[@]}" \
    $(pkg-config --libs Qt6Core) -o "$out/fuzz_colour"

# A few seeds in each field's form, so the fuzzer starts from texts that parse.
for seed in "#FF8000" "ff8000" "255,128,0" ",,255" "16711680" "-2.5e3" "1e400" "#00000080"; do
    printf '%s' "$seed" > "$out/corpus/seed-$(printf '%s' "$seed" | md5sum | cut -c1-8)"
done

cd "$out"
./fuzz_colour -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 corpus
