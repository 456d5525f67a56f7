#!/usr/bin/env bash
# fuzz/run.sh [mbm|bmp] [SECONDS]
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers) in build-fuzz/, outside the normal build, and runs one of them
# on one core, seeded with the test samples. Findings land in
# build-fuzz/artifacts/; keep each as tests/codec/data/crash-<what>.mbm.
set -euo pipefail
cd "$(dirname "$0")/.."

TARGET=${1:-mbm}
SECONDS_TO_RUN=${2:-600}
OUT=build-fuzz
CXX=${CXX_FUZZ:-clang++}
FLAGS=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -Ibmconv/mbm)

mkdir -p "$OUT/artifacts" "$OUT/corpus-$TARGET" "$OUT/seed-$TARGET"
if [ ! -x "$OUT/fuzz_$TARGET" ] || [ -n "$(find bmconv/mbm fuzz -newer "$OUT/fuzz_$TARGET" -name '*.[ch]*')" ]; then
    echo "building $OUT/fuzz_$TARGET"
    "$CXX" "${FLAGS[@]}" "fuzz/fuzz_$TARGET.cpp" bmconv/mbm/*.cpp -o "$OUT/fuzz_$TARGET"
fi

cp tests/codec/data/*."$TARGET" "$OUT/seed-$TARGET/" 2>/dev/null || true
DICT=()

[ -f "fuzz/$TARGET.dict" ] && cp "fuzz/$TARGET.dict" "$OUT/"
# One job on one worker; its log ends up in build-fuzz/fuzz-$TARGET.log.
cd "$OUT"
[ -f "$TARGET.dict" ] && DICT=(-dict="$TARGET.dict")
status=0
"./fuzz_$TARGET" "${DICT[@]}" -max_total_time="$SECONDS_TO_RUN" -jobs=1 -workers=1 \
    -rss_limit_mb=2048 -timeout=10 -artifact_prefix=artifacts/ -print_final_stats=1 \
    "corpus-$TARGET" "seed-$TARGET" || status=$?
cat fuzz-0.log >> "fuzz-$TARGET.log"
rm -f fuzz-0.log
tail -n 8 "fuzz-$TARGET.log"
exit $status
