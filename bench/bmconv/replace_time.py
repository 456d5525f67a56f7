#!/usr/bin/env python3
"""Wall time of `bmconv /u` over an existing picture, for two programs.

    replace_time.py OLD_BMCONV NEW_BMCONV [ROUNDS]

Unpacks a 176x500 skin and a 1200x1200 picture over the picture the run
before left, alternating the two programs, in a folder on the same file
system as the build (where the rename lands matters: some file systems start
writing the new data out when a rename replaces a file). Prints, per program,
the median wall time with its 10th and 90th percentiles and the median CPU
time (user + system, from the kernel; steadier on a shared machine), in ms.
The outputs of both must be equal."""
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
            quiet = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)]
            times = {p: [] for p in programs}
            cpu = {p: [] for p in programs}
            for r in range(rounds):
                for p in programs if r % 2 == 0 else programs[::-1]:
                    argv = [p, "/u", os.path.join(work, name + ".mbm"),
                            os.path.join(work, "out%d.bmp" % programs.index(p))]
                    start = time.perf_counter()
                    pid = os.posix_spawn(p, argv, os.environ, file_actions=quiet)
                    _, status, usage = os.wait4(pid, 0)
                    times[p].append(time.perf_counter() - start)
                    cpu[p].append(usage.ru_utime + usage.ru_stime)
                    if status != 0:
                        sys.exit("failed: " + " ".join(argv))
            if not filecmp.cmp(os.path.join(work, "out0.bmp"), os.path.join(work, "out1.bmp"),
                               shallow=False):
                sys.exit("the two programs wrote different pictures")
            print("%dx%d, %d rounds:" % (width, height, rounds))
            for p in programs:
                v = sorted(times[p])
                print("  %-40s wall median %7.2f ms  p10 %7.2f  p90 %7.2f   CPU median %6.2f ms"
                      % (p, statistics.median(v) * 1000, v[len(v) // 10] * 1000,
                         v[len(v) * 9 // 10] * 1000, statistics.median(cpu[p]) * 1000))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
