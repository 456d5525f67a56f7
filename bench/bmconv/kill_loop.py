#!/usr/bin/env python3
"""Kills `bmconv /u` with SIGKILL at varied moments while it replaces an
existing picture, and counts what the user's file looks like afterwards.

    kill_loop.py BMCONV [RUNS] [SIDE]

Each run puts the old picture at out.bmp, starts BMCONV /u big.mbm out.bmp,
waits a delay spread evenly over the length of a whole run (measured first),
kills it, and then compares out.bmp with the old and the new picture:
"lost" (no file), "torn" (neither), "old" or "new". It also counts the
temporary files the kills left beside out.bmp, and how many are still there
after one last run that is not killed. SIDE is the width and height of the
bitmap (default 1200: a 4.3 MB picture). Exits 1 when a file was lost or torn.
"""
import filecmp
import glob
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time


def write_bmp(path, side):
    """A 24-bit BMP whose rows differ, so that RLE has work to do."""
    stride = (side * 3 + 3) // 4 * 4
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 54 + stride * side, 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, stride * side, 0, 0, 0, 0))
        for y in range(side):
            row = bytearray()
            for x in range(side):
                row += bytes(((x * 7 + y) & 255, (x ^ y) & 255, (y * 3 + x // 16) & 255))
            f.write(bytes(row) + b"\0" * (stride - side * 3))


def run(argv, cwd):
    subprocess.run(argv, cwd=cwd, check=True, stdout=subprocess.DEVNULL)


def temporaries(folder):
    return [p for p in glob.glob(os.path.join(folder, "out.bmp.*")) if os.path.isfile(p)]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bmconv = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    side = int(sys.argv[3]) if len(sys.argv) > 3 else 1200
    work = tempfile.mkdtemp(prefix="kill-loop-", dir=os.environ.get("KILL_LOOP_DIR"))
    try:
        write_bmp(os.path.join(work, "src.bmp"), side)
        run([bmconv, "/q", "big.mbm", "/c24src.bmp"], work)
        run([bmconv, "/u", "big.mbm", "new.bmp"], work)
        write_bmp(os.path.join(work, "old.bmp"), 64)
        old = os.path.join(work, "old.bmp")
        new = os.path.join(work, "new.bmp")
        out = os.path.join(work, "out.bmp")

        # The length of a whole run over an existing file, median of 11.
        times = []
        for _ in range(11):
            shutil.copyfile(old, out)
            start = time.perf_counter()
            run([bmconv, "/u", "big.mbm", "out.bmp"], work)
            times.append(time.perf_counter() - start)
        whole = sorted(times)[len(times) // 2]

        counts = {"lost": 0, "torn": 0, "old": 0, "new": 0}
        left_by_kills = 0
        for i in range(runs):
            shutil.copyfile(old, out)
            before = set(temporaries(work))
            delay = whole * 1.2 * ((i * 7919) % runs) / runs
            p = subprocess.Popen([bmconv, "/u", "big.mbm", "out.bmp"], cwd=work,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(delay)
            p.send_signal(signal.SIGKILL)
            p.wait()
            if not os.path.exists(out):
                counts["lost"] += 1
            elif filecmp.cmp(out, old, shallow=False):
                counts["old"] += 1
            elif filecmp.cmp(out, new, shallow=False):
                counts["new"] += 1
            else:
                counts["torn"] += 1
            left_by_kills += len(set(temporaries(work)) - before)
        shutil.copyfile(old, out)
        run([bmconv, "/u", "big.mbm", "out.bmp"], work)
        remaining = len(temporaries(work))

        print("bmconv: %s" % bmconv)
        print("whole run over an existing %d x %d picture: %.1f ms (median of 11)"
              % (side, side, whole * 1000))
        print("%d kills: %d lost, %d torn, %d old kept, %d replaced"
              % (runs, counts["lost"], counts["torn"], counts["old"], counts["new"]))
        print("temporaries left by the kills: %d; still there after one more run: %d"
              % (left_by_kills, remaining))
        return 1 if counts["lost"] or counts["torn"] else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
