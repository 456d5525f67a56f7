#!/usr/bin/env python3
"""Builds the 8-bit language tables LANG_0..LANG_2 from their UTF-8 sources.

Each source has one row per line: the 86 rows of the first tables, then the rows
added since, the same number in every language. The table joins the rows with CR LF,
without a line end after the last row, in the code page of its language.
Run from anywhere:  python3 resources/lang/src/build_tables.py [--check]
--check only compares the built bytes with the files on disk.
"""
import pathlib
import sys

BASE_ROWS = 86  # rows whose place and meaning never change
HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE.parent
TABLES = [  # (number, code page, blanks that end row 63)
    (0, "cp1250", 8),
    (1, "cp1252", 8),
    (2, "cp1251", 11),
]
FILTER_ROWS = range(72, 77)  # the same text in every language
ELLIPSIS_ROWS = (1, 61)  # the only non-ASCII characters of the English table


def read_rows(number):
    text = (HERE / f"LANG_{number}.utf8.txt").read_text(encoding="utf-8")
    if text.endswith("\n"):
        text = text[:-1]
    rows = text.split("\n")
    if len(rows) < BASE_ROWS:
        sys.exit(f"LANG_{number}.utf8.txt: {len(rows)} rows, expected at least {BASE_ROWS}")
    for i, row in enumerate(rows):
        if "\r" in row:
            sys.exit(f"LANG_{number}.utf8.txt: row {i} holds a carriage return")
    return rows


def check(number, rows, blanks, english):
    row63 = rows[63]
    if len(row63) - len(row63.rstrip(" ")) != blanks:
        sys.exit(f"LANG_{number}: row 63 must end in {blanks} blanks")
    for i in FILTER_ROWS:
        if rows[i] != english[i]:
            sys.exit(f"LANG_{number}: filter row {i} differs from the English one")
    if len(rows) != len(english):
        sys.exit(f"LANG_{number}: {len(rows)} rows, the English table has {len(english)}")
    if number == 1:
        for i, row in enumerate(rows[:BASE_ROWS]):
            stripped = row[:-1] if i in ELLIPSIS_ROWS and row.endswith("\u2026") else row
            if not stripped.isascii() or (i in ELLIPSIS_ROWS) == (stripped == row):
                sys.exit(f"LANG_1: row {i} breaks the ASCII-plus-ellipsis rule")


def main():
    only_check = "--check" in sys.argv[1:]
    english = read_rows(1)
    stale = False
    for number, codec, blanks in TABLES:
        rows = read_rows(number)
        check(number, rows, blanks, english)
        data = "\r\n".join(rows).encode(codec)  # raises on a character the code page lacks
        target = OUT / f"LANG_{number}"
        if only_check:
            if not target.exists() or target.read_bytes() != data:
                print(f"{target.name} is out of date")
                stale = True
        else:
            target.write_bytes(data)
            print(f"{target.name}: {len(data)} bytes ({codec})")
    sys.exit(1 if stale else 0)


if __name__ == "__main__":
    main()
