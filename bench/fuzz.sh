#!/usr/bin/env bash
# Fuzzes one part of the program with libFuzzer under the address and undefined-behaviour
# sanitizers: bench/fuzz.sh TARGET [SECONDS] (default 60), TARGET one of
#   colour   the colour fields' parsers
#   book     opening and reading book files of any structure, damaged or cut short
#   picture  LoadPicture, the decoder of pages and stamped pictures
#   import   reading a text file and cutting it into lines
#   fields   FieldReader
#   oldbook  reading old Windows book files (Jet databases), the work of folvenn-oldbook
# Builds build-fuzz/bin/fuzz_TARGET with clang from the project's sources (not part of ctest)
# and runs it from a few small seeds, keeping its corpus in build-fuzz/corpus-TARGET. Any crash,
# sanitizer report, broken invariant, input slower than 10 s or single allocation over 1 GiB
# stops the run with a non-zero status and leaves the input as build-fuzz/crash-* (or
# timeout-*, oom-*). The oldbook target instead goes on past findings inside mdbtools' library
# (the program meets those only in its reading process) and then replays each one as the program
# reads it: each must end in a whole book or a message and leave nothing beside the file.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: bench/fuzz.sh colour|book|picture|import|fields|oldbook [SECONDS]}
seconds=${2:-60}
out=build-fuzz
corpus=$out/corpus-$target
if [ ! -f "bench/fuzz_$target.cpp" ]; then
    echo "unknown target: $target" >&2
    exit 2
fi

cmake -S . -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DFOLVENN_SANITIZE=ON -DFOLVENN_TESTS=OFF \
    -DFOLVENN_FUZZ=ON >/dev/null
cmake --build "$out" --target "fuzz_$target"
mkdir -p "$corpus"

seed() {  # seed NAME BYTES (printf format)
    # shellcheck disable=SC2059 # the bytes are a printf format on purpose
    printf -- "$2" > "$corpus/seed-$1"
}

# A copy of a picture seed with its declared width and height (4 bytes at offset) replaced.
resized() {  # resized FROM TO OFFSET BYTES
    cp "$corpus/$1" "$corpus/$2"
    # shellcheck disable=SC2059
    printf -- "$4" | dd of="$corpus/$2" bs=1 seek="$3" conv=notrunc status=none
}

case $target in
colour)
    for text in "#FF8000" "ff8000" "255,128,0" ",,255" "16711680" "-2.5e3" "1e400" "#00000080"; do
        seed "$(printf '%s' "$text" | md5sum | cut -c1-8)" "$text"
    done
    ;;
book)
    # Any bytes build some book; these few give the fuzzer different first shapes.
    seed empty ''
    seed zeros '\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0'
    seed ones '\1\1\1\1\1\1\1\1\1\1\1\1\1\1\1\1\1\1\1\1\1\1\1\1'
    seed pages '\377\377\377\377\3\3\3\3\7\7\7\7\7\7\7\7\0\0\0\0\0\0\0\0\0\0\0\0'
    seed text '2.5\0abc\0\377\330\377\340JFIF\0\0\2\2\2\2\2\2\2\2\6\6\6\6\6\6'
    ;;
picture)
    for format in jpg png bmp gif; do
        convert -size 8x6 gradient:red-blue "$corpus/seed.$format"
    done
    convert -size 8x6 gradient:red-blue -interlace JPEG "$corpus/seed-progressive.jpg"
    # JPEG: height and width follow the start-of-frame marker (FF C0 or FF C2) by three bytes.
    for jpeg in seed seed-progressive; do
        frame=$(LC_ALL=C grep -obUaP '\xff[\xc0\xc2]' "$corpus/$jpeg.jpg" | head -1 | cut -d: -f1)
        resized "$jpeg.jpg" "$jpeg-huge.jpg" $((frame + 5)) '\377\377\377\377'
    done
    resized seed.png seed-huge.png 16 '\0\1\0\0\0\1\0\0'           # IHDR width, height
    resized seed.bmp seed-huge.bmp 18 '\377\177\0\0\377\177\0\0'   # biWidth, biHeight
    resized seed.gif seed-huge.gif 6 '\377\377\377\377'            # logical screen size
    for picture in "$corpus"/seed*; do
        head -c $(($(stat -c %s "$picture") / 2)) "$picture" > "$picture.half"
    done
    ;;
import)
    seed gbk '\304\343\272\303\243\254\312\300\275\347\241\2432024 pooa_Q, "a,b"\r\n\r\n  x\t\r\n\032'
    seed utf8-mark '\357\273\277\344\275\240\345\245\275\n\360\237\230\200 12\r'
    seed ascii 'one, two\rthree\n"open quote\r\n\f'
    ;;
fields)
    seed plain 'a,b\r\nc\rd\ne'
    seed quoted ' "x, y" tail ,\t"",,\r\n"open'
    seed blanks ',  \r\n\t, \n'
    ;;
oldbook)
    # Small books from the tests' Jet writer: plain, encoded, values in their rows, looping
    # long-value chains, long values claiming a huge length.
    FOLVENN_FUZZ_SEEDS="$corpus" "$out/bin/fuzz_oldbook"
    ;;
esac

cd "$out"
if [ "$target" = oldbook ]; then
    rm -f crash-* oom-* timeout-* leak-*
    # Each finding runs in a process of its own, as the program reads it, and the run goes on.
    "bin/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=1024 \
        -malloc_limit_mb=512 -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
        -print_final_stats=1 "corpus-$target" 2>&1 | tee "fuzz-$target.log" | grep -E '^#[0-9]+: |INFO: fuzzed|DONE' || true
    findings=()
    for finding in crash-* oom-* timeout-* leak-*; do
        [ -e "$finding" ] && findings+=("$finding")
    done
    echo "findings: ${#findings[@]}"
    for finding in "${findings[@]}"; do
        FOLVENN_FUZZ_THROUGH_PROCESS=1 FOLVENN_OLD_BOOK_CPU_SECONDS=5 "bin/fuzz_$target" "$finding" \
            >/dev/null 2>&1 || { echo "the program does not survive $finding"; exit 1; }
    done
    echo "every finding ends in a message through the reading process"
    exit 0
fi
"bin/fuzz_$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 -malloc_limit_mb=1024 \
    -print_final_stats=1 "corpus-$target"
