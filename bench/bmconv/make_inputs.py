#!/usr/bin/env python3
"""Writes the source pictures of the whole-process bmconv cases into a folder:
74 icons of 13x13 (pictures and masks), a 176x500 skin strip, a 1760x5000
noisy picture and 100 small pictures, all 24-bit BMPs."""
import os
import random
import struct
import sys


def write_bmp(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b); rows are written bottom-up."""
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    write_rows(path, width, height, rows)


def write_rows(path, width, height, rows):
    stride = (width * 3 + 3) // 4 * 4
    size = stride * height
    header = b"BM" + struct.pack("<IHHI", 54 + size, 0, 0, 54)
    header += struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, size, 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header)
        for row in rows:
            f.write(row)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    rnd = random.Random(7)
    for i in range(37):
        # A round icon on a plain ground, and its mask.
        write_bmp(os.path.join(folder, "icon%02d.bmp" % i), 13, 13,
                  lambda x, y: ((x * 19 + i * 7) & 255, (y * 17) & 255, 200)
                  if (x - 6) ** 2 + (y - 6) ** 2 < 30 else (255, 255, 255))
        write_bmp(os.path.join(folder, "mask%02d.bmp" % i), 13, 13,
                  lambda x, y: (0, 0, 0) if (x - 6) ** 2 + (y - 6) ** 2 < 30 else (255, 255, 255))

    def strip(x, y):
        if y % 100 < 20:
            return (x & 255, y & 255, 200)
        if y % 100 < 30:
            return (rnd.randrange(256), rnd.randrange(256), rnd.randrange(256))
        return (40, 90, 160)
    write_bmp(os.path.join(folder, "skin.bmp"), 176, 500, strip)

    width, height = 1760, 5000
    stride = (width * 3 + 3) // 4 * 4
    noise = random.Random(11)
    write_rows(os.path.join(folder, "noisy.bmp"), width, height,
               (noise.randbytes(width * 3) + b"\0" * (stride - width * 3) for _ in range(height)))

    for i in range(100):
        write_bmp(os.path.join(folder, "small%02d.bmp" % i), 24, 24,
                  lambda x, y: ((x * 10 + i) & 255, (y * 10) & 255, (x * y + i * 3) & 255)
                  if (x + y + i) % 7 else (0, 0, 0))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "bmconv-inputs")
