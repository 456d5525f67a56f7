#!/usr/bin/env bash
# bench/run.sh [BUILD_DIR] [REPETITIONS]
# Runs bench_preview and bench_codec and prints one table: each case, our CPU
# time, the peer's, and how many times faster ours is (medians of the
# repetitions; CPU time, as the machine may be shared).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
reps="${2:-5}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

for b in bench_preview bench_codec; do
    [ -x "$build/$b" ] || { echo "$build/$b is missing: cmake --build build --target $b"; exit 1; }
    echo "running $b ..." >&2
    "$build/$b" --benchmark_format=json --benchmark_repetitions="$reps" \
        --benchmark_report_aggregates_only=true --benchmark_out="$out/$b.json" \
        --benchmark_out_format=json >/dev/null
done

python3 - "$out/bench_preview.json" "$out/bench_codec.json" <<'PY'
import json, sys

def medians(path):
    found = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
            found[b["run_name"]] = b["cpu_time"] * scale  # microseconds
    return found

rows = []
preview = medians(sys.argv[1])
for case, ours, peer, label in [
        ("full pass", "BM_FullPass", "BM_FullPassRowPointerReference", "row pointers"),
        ("full pass", "BM_FullPass", "BM_FullPassPerPixelReference", "per pixel"),
        ("track-bar pass", "BM_TrackBarPass", "BM_TrackBarPassRowPointerReference", "row pointers")]:
    if ours in preview and peer in preview:
        rows.append(("preview " + case, label, preview[ours], preview[peer]))
codec = medians(sys.argv[2])
for name, t in codec.items():
    if name.endswith("/ours") and name[:-5] + "/peer" in codec:
        rows.append(("codec " + name[:-5], "per pixel", t, codec[name[:-5] + "/peer"]))

def fmt(us):
    return "%10.3f ms" % (us / 1000) if us >= 1000 else "%10.1f us" % us

print("%-36s %-13s %13s %13s %7s" % ("case", "peer", "ours", "peer time", "ratio"))
for case, label, ours, peer in rows:
    print("%-36s %-13s %13s %13s %6.2fx" % (case, label, fmt(ours), fmt(peer), peer / ours))
PY
