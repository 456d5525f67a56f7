#!/usr/bin/env python3
"""Paired whole-process timings of two bmconv programs on the same cases.

    paired.py OLD_BMCONV NEW_BMCONV INPUTS [ROUNDS] [CASE_FILTER]

INPUTS is a folder written by make_inputs.py. Each round runs both programs
once per case, in alternating order, and takes the CPU time (user + sys) of
each run from the kernel. Every output of the two programs is compared byte
for byte; a difference stops the run."""
import filecmp
import glob
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

SAMPLES = "/work/shared/mbm-samples/real"
SKIN_DEPTHS = ["1", "2", "4", "8", "c4", "c8", "c12", "c16", "c24", "c32"]


def cases(inputs):
    """(name, build sources or None, mbm to unpack or None, outputs)."""
    out = []
    for path in sorted(glob.glob(os.path.join(SAMPLES, "*.mbm"))):
        name = os.path.basename(path)
        count = len(glob.glob(os.path.join(SAMPLES, name[:-4] + ".*.png")))
        out.append(("real %s /u" % name, None, path, count))
    icons = []
    for i in range(37):
        icons += ["/c12" + os.path.join(inputs, "icon%02d.bmp" % i),
                  "/1" + os.path.join(inputs, "mask%02d.bmp" % i)]
    out.append(("74 icons", icons, None, 74))
    for d in SKIN_DEPTHS:
        out.append(("skin /" + d, ["/" + d + os.path.join(inputs, "skin.bmp")], None, 1))
    for d in ["c12", "c24", "8"]:
        out.append(("1760x5000 /" + d, ["/" + d + os.path.join(inputs, "noisy.bmp")], None, 1))
    out.append(("100 bitmaps", ["/c12" + os.path.join(inputs, "small%02d.bmp" % i)
                                for i in range(100)], None, 100))
    return out


def cpu_of(argv):
    pid = os.posix_spawn(argv[0], argv, os.environ)
    _, status, usage = os.wait4(pid, 0)
    if status != 0:
        sys.exit("failed: " + " ".join(argv[:4]) + " ...")
    return usage.ru_utime + usage.ru_stime


def command(program, mode, work, tag, sources, mbm, count):
    target = os.path.join(work, tag + ".mbm")
    if mode == "build":
        return [program, "/q", target] + sources
    return [program, "/q", "/u", mbm] + [os.path.join(work, "%s%d.bmp" % (tag, i))
                                         for i in range(count)]


def main():
    old, new, inputs = sys.argv[1:4]
    rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 21
    only = sys.argv[5] if len(sys.argv) > 5 else ""
    work = tempfile.mkdtemp(prefix="bmconv-paired-")
    print("%-24s %6s %28s %28s %7s" % ("case", "", "old min/median/max ms", "new min/median/max ms",
                                       "speedup"))
    try:
        for name, sources, mbm, count in cases(inputs):
            modes = ["/u"] if sources is None else ["build", "/u"]
            for mode in modes:
                if only and only not in name:
                    continue
                source_mbm = mbm
                if mode == "/u" and sources is not None:
                    source_mbm = os.path.join(work, "src.mbm")
                    subprocess.run([new, "/q", source_mbm] + sources, check=True)
                a = command(old, mode, work, "old", sources, source_mbm, count)
                b = command(new, mode, work, "new", sources, source_mbm, count)
                times = {"old": [], "new": []}
                for r in range(rounds):
                    pair = [("old", a), ("new", b)] if r % 2 == 0 else [("new", b), ("old", a)]
                    for tag, argv in pair:
                        times[tag].append(cpu_of(argv) * 1000)
                outs = ["old.mbm"] if mode == "build" else ["old%d.bmp" % i for i in range(count)]
                for o in outs:
                    if not filecmp.cmp(os.path.join(work, o), os.path.join(work, "new" + o[3:]),
                                       shallow=False):
                        sys.exit("%s %s: %s differs between the programs" % (name, mode, o))

                def fmt(t):
                    return "%8.2f %8.2f %8.2f" % (min(t), statistics.median(t), max(t))
                print("%-24s %6s %28s %28s %6.2fx" % (name, mode, fmt(times["old"]), fmt(times["new"]),
                      statistics.median(times["old"]) / statistics.median(times["new"])),
                      flush=True)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
