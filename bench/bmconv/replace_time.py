#!/usr/bin/env python3
"""Wall time of `bmconv /u` over an existing picture, for two programs.

    replace_time.py OLD_BMCONV NEW_BMCONV [ROUNDS]

Unpacks a 176x500 skin and a 1200x1200 picture over the picture the run
before left, alternating the two programs, in a folder on the same file
system as the build (where the rename lands matters: some file systems write
the new data out when a rename replaces a file). Prints the median and the
10th and 90th percentiles in ms; the outputs of both must be equal."""
import filecmp
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time


def write_bmp(path, width, height):
    stride = (width * 3 + 3) // 4 * 4
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 54 + stride * height, 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, stride * height,
                            0, 0, 0, 0))
        for y in range(height):
            row = bytearray()
            for x in range(width):
                row += bytes(((x * 7 + y) & 255, (x ^ y) & 255, (y * 3 + x // 16) & 255))
            f.write(bytes(row) + b"\0" * (stride - width * 3))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    programs = [os.path.abspath(p) for p in sys.argv[1:3]]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    work = tempfile.mkdtemp(prefix="replace-time-", dir=os.environ.get("REPLACE_TIME_DIR"))
    try:
        for name, width, height, depth in [("skin", 176, 500, "/c16"), ("big", 1200, 1200, "/c24")]:
            write_bmp(os.path.join(work, name + ".bmp"), width, height)
            subprocess.run([programs[0], "/q", name + ".mbm", depth + name + ".bmp"], cwd=work,
                           check=True)
            times = {p: [] for p in programs}
            for r in range(rounds):
                for i, p in enumerate(programs if r % 2 == 0 else programs[::-1]):
                    out = "out%d.bmp" % programs.index(p)
                    start = time.perf_counter()
                    subprocess.run([p, "/u", name + ".mbm", out], cwd=work, check=True,
                                   stdout=subprocess.DEVNULL)
                    times[p].append(time.perf_counter() - start)
            if not filecmp.cmp(os.path.join(work, "out0.bmp"), os.path.join(work, "out1.bmp"),
                               shallow=False):
                sys.exit("the two programs wrote different pictures")
            print("%dx%d, %d rounds:" % (width, height, rounds))
            for p in programs:
                v = sorted(times[p])
                print("  %-40s median %7.2f ms  p10 %7.2f  p90 %7.2f"
                      % (p, statistics.median(v) * 1000, v[len(v) // 10] * 1000,
                         v[len(v) * 9 // 10] * 1000))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
