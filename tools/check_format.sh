#!/usr/bin/env bash
# tools/check_format.sh   fails when a tracked C++ file differs from .clang-format
# Uses Debian's clang-format (CLANG_FORMAT overrides it); prints each difference.
set -euo pipefail
cd "$(dirname "$0")/.."

CLANG_FORMAT=${CLANG_FORMAT:-clang-format}
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
[ ${#files[@]} -eq 0 ] && exit 0
"$CLANG_FORMAT" --dry-run -Werror "${files[@]}"
