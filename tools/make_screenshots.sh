#!/usr/bin/env bash
# tools/make_screenshots.sh [BUILD_FOLDER]
# Remakes docs/main-window.png, docs/skin-map.png and docs/phone-frame.png from the
# real windows, offscreen, with a skin made from a generated photo-like picture.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --build "$build" -j2 --target lumaplate-editor lumaplate bmconv lumaplate_screenshots
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen
shots="$build/lumaplate_screenshots"
"$shots" photo "$scratch/evening.png"
"$build/lumaplate" new "$scratch/evening.mbm" --from "$scratch/evening.png"
mkdir -p docs
"$shots" windows "$build" "$scratch/evening.mbm" docs
