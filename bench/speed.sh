#!/usr/bin/env bash
# bench/speed.sh [BUILD_DIR] [RUNS]
# Whole-process timings of our programs beside their references, one row each:
#   the editor's start to its first idle window   vs a minimal Qt Widgets window
#   one Adjust colours step (bench_preview)        vs one frame at 60 Hz
#   200 skins to MBM in one lumaplate run          vs 200 runs of bmconv, one a skin
#   lumaplate new --from a 4000x3000 JPEG          vs Qt's reduced-size decode alone
#   the start with 100,000 phones, frame off       vs the start with 2 phones
# Times are CPU (user + system, the child processes waited for included), medians of
# RUNS interleaved runs (default 7); wall times are given beside them. A window
# program is ended (SIGKILL, so it pays nothing for ending) once its window is shown
# and it has used no CPU for 90 ms; its wall time is to the window being shown. The
# references bench_minimal_window and bench_photo_decode come from REFERENCE_BUILD
# (default BUILD_DIR), so an older build is measured against the same references.
# Runs under xvfb-run when there is no display (a server that never resets: one
# that resets when its last client leaves refuses the next one for a moment). Needs python3 and xwininfo; strace
# for the count of child processes started before the window is idle.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
runs="${2:-7}"
reference="$(cd "${REFERENCE_BUILD:-$build}" && pwd)"

if [ -z "${DISPLAY:-}" ] && [ -z "${SPEED_UNDER_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "no display and no xvfb-run" >&2; exit 1; }
    SPEED_UNDER_XVFB=1 REFERENCE_BUILD="$reference" exec xvfb-run -a -n $((200 + RANDOM % 600)) -s "-screen 0 1280x1024x24 -noreset" \
        "$0" "$build" "$runs"
fi

for program in "$build/lumaplate-editor" "$build/lumaplate" "$build/bmconv" \
    "$reference/bench_minimal_window" "$reference/bench_photo_decode"; do
    [ -x "$program" ] || { echo "$program is missing: build it first" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The editor as installed (no phones/ beside it), so its settings and phones come
# from the folders given below and nothing is written into the build folder.
mkdir -p "$work/bin" "$work/home" "$work/runtime" "$work/config/lumaplate"
chmod 700 "$work/runtime"
cp "$build/lumaplate-editor" "$work/bin/"
picture=$(ls "$build"/phones/*.png | head -1)
for count in 2 100000; do
    folder="$work/data-$count/lumaplate/phones"
    mkdir -p "$folder"
    cp "$picture" "$folder/phone.png"
    python3 - "$folder/list.ini" "$count" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    for i in range(int(sys.argv[2])):
        f.write("[Phone %d]\nFileName=phone.png\nScreenX=40\nScreenY=100\n\n" % i)
PY
done

# 200 skins, ten different ones under twenty names each (with spaces in them).
echo "making the skins and the photo ..." >&2
mkdir -p "$work/skins" "$work/batch" "$work/single" "$work/bmconv"
"$build/lumaplate" new "$work/base.bmp"
skins=()
for i in $(seq 0 199); do
    variant="$work/variant $((i % 10)).bmp"
    [ -f "$variant" ] || "$build/lumaplate" adjust "$work/base.bmp" "$variant" \
        --hue $(((i % 10) * 36 - 180)) --lightness $(((i % 10) * 4 - 20)) >/dev/null
    skins+=("$work/skins/skin $(printf %03d "$i").bmp")
    cp "$variant" "${skins[-1]}"
done
printf '%s\n' "${skins[@]}" >"$work/skins.txt"
"$reference/bench_photo_decode" make "$work/photo.jpg"

batch=no
"$build/lumaplate" convert --help | grep -q -- '--to' && batch=yes

echo "measuring ..." >&2
python3 - "$work" "$build" "$reference" "$runs" "$batch" <<'PY'
import json, os, shutil, signal, statistics, subprocess, sys, time

work, build, reference, runs, batch = sys.argv[1:6]
runs = int(runs)
skins = open(os.path.join(work, "skins.txt")).read().splitlines()
base_env = dict(os.environ, HOME=work + "/home", XDG_CONFIG_HOME=work + "/config",
                XDG_RUNTIME_DIR=work + "/runtime")
set_ini = os.path.join(work, "config/lumaplate/set.ini")

def run(args, env=None):
    """Wall time, CPU time (self and waited-for children) and peak memory of one run."""
    start = time.monotonic()
    proc = subprocess.Popen(args, env=env or base_env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: %s" % " ".join(args[:4]))
    return wall * 1e3, (usage.ru_utime + usage.ru_stime) * 1e3, usage.ru_maxrss / 1024

def total(commands):
    wall = cpu = peak = 0
    for c in commands:
        w, t, m = run(c)
        wall, cpu, peak = wall + w, cpu + t, max(peak, m)
    return wall, cpu, peak

def cpu_ticks(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return sum(int(f) for f in fields[11:15])  # utime stime cutime cstime

def shown(title):
    info = subprocess.run(["xwininfo", "-name", title], capture_output=True, text=True).stdout
    return "IsViewable" in info

def run_window(args, env, title, pid_of=None):
    """As run, for a program whose window stays: ended once it is shown and idle."""
    start = time.monotonic()
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    while not shown(title):
        pid, status, _ = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            sys.exit("%s ended (status %d) before its window showed: %s"
                     % (args[0], status, proc.stderr.read().decode(errors="replace")))
        time.sleep(0.01)
    wall = time.monotonic() - start
    pid = pid_of(proc.pid) if pid_of else proc.pid
    last, still = cpu_ticks(pid), 0
    while still < 3:
        time.sleep(0.03)
        now = cpu_ticks(pid)
        still, last = (still + 1 if now == last else 0), now
    os.kill(pid, signal.SIGKILL)
    _, status, usage = os.wait4(proc.pid, 0)
    return wall * 1e3, (usage.ru_utime + usage.ru_stime) * 1e3, usage.ru_maxrss / 1024

def editor_env(data):
    # Each start finds the same settings: the phone frame off, no paint program chosen.
    with open(set_ini, "w") as f:
        f.write("[ProgramSet]\nCheckImage=0\nLanguage=1\n")
    return dict(base_env, XDG_DATA_HOME=work + "/" + data)

def editor(data):
    return run_window([work + "/bin/lumaplate-editor"], editor_env(data), "LumaplateEditor")

def programs_started(program, env, title):
    """Programs started before the window is idle, from a run under strace: the
    execve calls that succeeded, the program's own left out (Qt's search of the path
    for dbus-launch tries many folders and finds none)."""
    if not shutil.which("strace"):
        return "unknown (no strace)"
    log = work + "/strace.log"
    child = lambda pid: int(open("/proc/%d/task/%d/children" % (pid, pid)).read().split()[0])
    run_window(["strace", "-f", "-qq", "-e", "trace=execve", "-e", "signal=none", "-o", log,
                program], env, title, child)
    return str(sum(" execve(" in l and l.rstrip().endswith("= 0") for l in open(log)) - 1)

lumaplate = build + "/lumaplate"
cases = {
    "editor": lambda: editor("data-2"),
    "minimal": lambda: run_window([reference + "/bench_minimal_window"], base_env, "minimal"),
    "phones": lambda: editor("data-100000"),
    "photo": lambda: run([lumaplate, "new", work + "/from photo.bmp", "--from",
                          work + "/photo.jpg"]),
    "decode": lambda: run([reference + "/bench_photo_decode", work + "/photo.jpg"]),
}
slow = {
    "bmconv": lambda: total([[build + "/bmconv", "%s/bmconv/%s.mbm" % (work, os.path.basename(s)[:-4]),
                              "/c12" + s] for s in skins]),
    "batch": (lambda: run([lumaplate, "convert", "--to", "mbm", "--depth", "/c12", "--out",
                           work + "/batch"] + skins)) if batch == "yes" else
             (lambda: total([[lumaplate, "convert", s, "%s/single/%s.mbm"
                              % (work, os.path.basename(s)[:-4]), "--depth", "/c12"]
                             for s in skins])),
}
times = {name: [] for name in list(cases) + list(slow)}
for i in range(runs):
    for name, f in cases.items():
        times[name].append(f())
    if i < max(3, runs // 2):
        for name, f in slow.items():
            times[name].append(f())

def med(name, field):
    return statistics.median(t[field] for t in times[name])

out_folder = work + ("/batch" if batch == "yes" else "/single")
same = sum(open("%s/%s" % (out_folder, n), "rb").read() == open("%s/bmconv/%s" % (work, n), "rb").read()
           for n in os.listdir(work + "/bmconv"))

adjust = None
listed = subprocess.run([build + "/bench_preview", "--benchmark_list_tests"],
                        capture_output=True, text=True).stdout if os.access(
                            build + "/bench_preview", os.X_OK) else ""
if "BM_AdjustStep" in listed.split():
    result = subprocess.run([build + "/bench_preview", "--benchmark_filter=^BM_AdjustStep$",
                             "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                             "--benchmark_format=json"], capture_output=True, text=True)
    for b in json.loads(result.stdout)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            adjust = b["cpu_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]

children = programs_started(work + "/bin/lumaplate-editor", editor_env("data-2"),
                            "LumaplateEditor")
children_minimal = programs_started(reference + "/bench_minimal_window", base_env, "minimal")
rows = []
def row(path, ours, ref, goal, note=""):
    rows.append((path, ours, ref, goal, note))

def ms(name):
    return "%.0f ms CPU (wall %.0f)" % (med(name, 1), med(name, 0))

row("editor start to first idle window", ms("editor"), "minimal Qt window: " + ms("minimal"),
    "%.2fx (goal <= 1.3x)" % (med("editor", 1) / med("minimal", 1)),
    "programs started before idle: %s, the minimal window %s (goal 0)"
    % (children, children_minimal))
if adjust is None:
    row("one Adjust colours step", "BM_AdjustStep is missing from bench_preview",
        "one frame: 16.7 ms", "-")
else:
    row("one Adjust colours step", "%.2f ms CPU" % adjust, "one frame: 16.7 ms",
        "%.2fx of a frame (goal <= 4 ms)" % (adjust / 16.7))
row("200 skins to MBM" + (" in one batch run" if batch == "yes" else ", one lumaplate convert each"),
    ms("batch"), "200 bmconv runs: " + ms("bmconv"),
    "%.2fx (goal <= 1.0x)" % (med("batch", 1) / med("bmconv", 1)),
    "outputs byte-identical to bmconv's: %d of %d" % (same, len(skins)))
row("new --from a 4000x3000 JPEG", ms("photo"), "reduced-size decode alone: " + ms("decode"),
    "%.2fx (goal <= 1.4x)" % (med("photo", 1) / med("decode", 1)))
row("start with 100,000 phones, frame off", ms("phones") + ", %.0f MB" % med("phones", 2),
    "2 phones: " + ms("editor") + ", %.0f MB" % med("editor", 2),
    "%.2fx (goal <= 1.05x)" % (med("phones", 1) / med("editor", 1)))

print("%s (%d runs; batch conversion %d runs)" % (build, runs, len(times["batch"])))
print("| path | ours | reference | ratio |")
print("|---|---|---|---|")
for path, ours, ref, goal, note in rows:
    print("| %s | %s | %s | %s |" % (path, ours, ref, goal + ("; " + note if note else "")))
PY
