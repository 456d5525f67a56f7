#!/usr/bin/env bash
# fuzz/run.sh [mbm|bmp|skin] [SECONDS]
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers) in build-fuzz/, outside the normal build, and runs one of them
# on one core, seeded with the test samples. Findings land in
# build-fuzz/artifacts/; keep each as tests/codec/data/crash-<what>.mbm (mbm,
# bmp) or tests/skin/data/crash-<what>.bmp (skin).
#   mbm, bmp: our MBM and BMP readers (bmconv/mbm, no Qt)
#   skin:     opening a skin picture: Qt's BMP/PNG reading through our
#             PictureIO, then SplitStrip and ComposeStrip
set -euo pipefail
cd "$(dirname "$0")/.."

TARGET=${1:-mbm}
SECONDS_TO_RUN=${2:-600}
OUT=build-fuzz
CXX=${CXX_FUZZ:-$(command -v clang++ || command -v clang++-14)}
FLAGS=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

case "$TARGET" in
    mbm | bmp)
        SOURCES=("fuzz/fuzz_$TARGET.cpp" bmconv/mbm/*.cpp)
        FLAGS+=(-Ibmconv/mbm)
        LIBS=()
        WATCHED=(bmconv/mbm fuzz)
        SEEDS=(tests/codec/data/*."$TARGET")
        ;;
    skin)
        SOURCES=(fuzz/fuzz_skin.cpp platform/PictureIO.cpp platform/System.cpp platform/FileNames.cpp skin/Skin.cpp skin/SkinStrip.cpp bmconv/mbm/OutputTarget.cpp)
        # shellcheck disable=SC2207
        FLAGS+=(-Iplatform -Iskin -Ibmconv/mbm -fPIC $(pkg-config --cflags Qt6Gui))
        # shellcheck disable=SC2207
        LIBS=($(pkg-config --libs Qt6Gui))
        WATCHED=(platform skin bmconv/mbm fuzz)
        SEEDS=(fuzz/seeds-skin/* tests/codec/data/*.bmp tests/skin/data/*)
        ;;
    *)
        echo "usage: fuzz/run.sh [mbm|bmp|skin] [SECONDS]" >&2
        exit 2
        ;;
esac

mkdir -p "$OUT/artifacts" "$OUT/corpus-$TARGET" "$OUT/seed-$TARGET"
if [ ! -x "$OUT/fuzz_$TARGET" ] || [ -n "$(find "${WATCHED[@]}" -newer "$OUT/fuzz_$TARGET" -name '*.[ch]*')" ]; then
    echo "building $OUT/fuzz_$TARGET"
    "$CXX" "${FLAGS[@]}" "${SOURCES[@]}" "${LIBS[@]}" -o "$OUT/fuzz_$TARGET"
fi

for seed in "${SEEDS[@]}"; do
    [ -f "$seed" ] && cp "$seed" "$OUT/seed-$TARGET/"
done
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
