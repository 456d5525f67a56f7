#!/bin/sh
# tools/package_strip.sh FILE   strips a program for the Debian package the way
# Debian's own packaging does: the symbols, and the compiler's notes (.comment,
# .note) that a package has no use for.
exec strip --remove-section=.comment --remove-section=.note --strip-unneeded "$@"
