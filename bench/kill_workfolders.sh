#!/usr/bin/env bash
# bench/kill_workfolders.sh [BUILD_DIR] [KILLS]
# Kills `lumaplate convert` with SIGKILL at random moments KILLS times, then runs one
# more convert to the end, and counts the work folders left in a private temporary
# folder after the kills and after that last run (which should clear those of the
# killed runs).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
kills="${2:-100}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export TMPDIR="$tmp/t"
mkdir -p "$TMPDIR" "$tmp/out"
python3 - "$tmp/skin.bmp" <<'PY'
import struct, sys
w, h = 176, 500
stride = (w * 3 + 3) & ~3
data = b"".join(bytes(((x + y) * 5) % 256 for x in range(w * 3)) + b"\0" * (stride - w * 3) for y in range(h))
hdr = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
dib = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(hdr + dib + data)
PY
for i in $(seq 1 "$kills"); do
    "$build/lumaplate" convert "$tmp/skin.bmp" "$tmp/out/o$i.mbm" >/dev/null 2>&1 &
    pid=$!
    sleep "0.0$((RANDOM % 10))$((RANDOM % 10))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
done
after_kills=$(find "$TMPDIR" -maxdepth 1 -name 'lumaplate-*' -type d | wc -l)
"$build/lumaplate" convert "$tmp/skin.bmp" "$tmp/out/last.mbm"
after_run=$(find "$TMPDIR" -maxdepth 1 -name 'lumaplate-*' -type d | wc -l)
echo "kills: $kills, work folders left after the kills: $after_kills, after one more run: $after_run"
