#!/usr/bin/env bash
# bench/bombs/run.sh [BUILD_DIR [INPUT_DIR]]
# Whole-process cost of opening pictures that claim a huge size, and of making a
# skin from large photos: peak resident memory, wall time and CPU time of one
# `lumaplate` run each, as /usr/bin/time -v reports them. The inputs are made
# once into a temporary folder (ImageMagick's `convert` for the photos, the
# build's own `bmconv` for the MBM file); with INPUT_DIR they are made there
# only when missing, so two builds can be compared on the same files.
#   bomb4096.mbm  an MBM whose one bitmap is 4096x4096 (a flat 12-bit picture)
#   rle8.bmp      1.5 KB: an RLE8 BMP of 77744x256 that ends at once
#   big.png       a flat 5700x5700 PNG
#   photoN.jpg    photos of 12, 24 and 48 megapixels (noise over a gradient)
#   rle8-11000.bmp, rle8-8000.bmp  1,080 bytes each: RLE8 BMPs claiming 11000x11000
#                 and 8000x8000 that end at once, for the photo road
#   photo16.png, photo16.bmp  16-megapixel photos (4000x4000) in formats that
#                 cannot decode smaller: the largest a photo may be decoded whole
# Targets: every bomb refused within 40 MB; every photo skin within 120 MB and
# (for files under 50 MB) a second; the 12-megapixel skin in under 0.4 s of CPU.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
tool="$build/lumaplate"
[ -x "$tool" ] && [ -x "$build/bmconv" ] || {
    echo "$build lacks lumaplate or bmconv: cmake --build build --target lumaplate bmconv"
    exit 1
}
command -v convert >/dev/null || { echo "needs ImageMagick's convert"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
inputs="${2:-$work}"
mkdir -p "$inputs"
cd "$inputs"

make_inputs() {
convert -size 4096x4096 xc:'#808080' BMP3:bomb.bmp
"$build/bmconv" bomb4096.mbm /c12bomb.bmp >/dev/null
rm bomb.bmp
python3 - <<'PY'
import struct
width, height = 77744, 256
palette = bytes(4 * 256)
pixels = b"\x00\x01"  # the end of the picture, right away
offset = 14 + 40 + len(palette)
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(pixels), 2835, 2835, 256, 0)
head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
open("rle8.bmp", "wb").write(head + info + palette + pixels)
PY
convert -size 5700x5700 xc:'#3060a0' -depth 8 PNG24:big.png
for mp in 12:4000x3000 24:6000x4000 48:8000x6000; do
    convert -size "${mp#*:}" gradient:'#204080'-'#e0a040' -attenuate 0.4 +noise Gaussian \
        -quality 90 "photo${mp%%:*}.jpg"
done
python3 - <<'PY'
import struct
for width, height in ((11000, 11000), (8000, 8000)):
    palette = bytes(4 * 256)
    pixels = b"\x00\x01"
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(pixels), 2835, 2835, 256, 0)
    head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    open(f"rle8-{width}.bmp", "wb").write(head + info + palette + pixels)
PY
convert -size 4000x4000 gradient:'#204080'-'#e0a040' -attenuate 0.4 +noise Gaussian PNG24:photo16.png
convert photo16.png BMP3:photo16.bmp
convert -size 176x500 gradient:white-black BMP3:skin.bmp
"$tool" convert skin.bmp skin.mbm
}
if [ ! -f "$inputs/photo48.jpg" ] || [ ! -f "$inputs/photo16.bmp" ]; then
    echo "making the inputs in $inputs ..." >&2
    make_inputs
fi

measure() { # label, then the command
    local label="$1"
    shift
    /usr/bin/time -v "$@" >/dev/null 2>"$work/time.txt" || true
    local status rss wall cpu
    status=$(awk -F': ' '/Exit status/ {print $2}' "$work/time.txt")
    rss=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$work/time.txt")
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, t, ":"); print t[n] + (n > 1 ? 60 * t[n-1] : 0)}' "$work/time.txt")
    cpu=$(awk -F': ' '/User time/ {u = $2} /System time/ {s = $2} END {printf "%.2f", u + s}' "$work/time.txt")
    printf "%-34s %8s MB %7s s %7s s  exit %s\n" "$label" "$rss" "$wall" "$cpu" "$status"
}

printf "%-34s %11s %9s %9s\n" "case" "peak RSS" "wall" "CPU"
measure "convert skin.mbm (176x500)" "$tool" convert skin.mbm "$work/out.png"
ls -l bomb4096.mbm rle8.bmp big.png | awk '{printf "  (%s: %d bytes)\n", $9, $5}' >&2
out="$work/out.png"
measure "convert bomb4096.mbm" "$tool" convert bomb4096.mbm "$out"
measure "convert rle8.bmp (77744x256)" "$tool" convert rle8.bmp "$out"
measure "convert big.png (5700x5700)" "$tool" convert big.png "$out"
measure "new --from big.png (5700x5700)" "$tool" new "$out" --from big.png
measure "new --from photo12.jpg (4000x3000)" "$tool" new "$out" --from photo12.jpg
measure "new --from photo24.jpg (6000x4000)" "$tool" new "$out" --from photo24.jpg
measure "new --from photo48.jpg (8000x6000)" "$tool" new "$out" --from photo48.jpg
measure "new --from rle8-11000.bmp" "$tool" new "$out" --from rle8-11000.bmp
measure "new --from rle8-8000.bmp" "$tool" new "$out" --from rle8-8000.bmp
ls -l photo16.png photo16.bmp | awk '{printf "  (%s: %d bytes)\n", $9, $5}' >&2
measure "new --from photo16.png (4000x4000)" "$tool" new "$out" --from photo16.png
measure "new --from photo16.bmp (4000x4000)" "$tool" new "$out" --from photo16.bmp
