#!/usr/bin/env bash
# ./run.sh [ARGS...]   install what is missing, build, start the editor (ARGS passed on)
# ./run.sh test        install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          libbenchmark-dev fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 ccache
          libimagequant-dev qt6-translations-l10n desktop-file-utils appstream
          xdg-utils)  # the desktop's default programs, as a desktop has them (bench/speed.sh)
# CI adds what only it needs (the fuzzers' compiler), as a space-separated list.
read -r -a extra <<< "${LUMAPLATE_EXTRA_PACKAGES:-}"
PACKAGES+=("${extra[@]}")

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -q
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Run:"
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
}

build() {
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$(nproc)"
}

install_missing
build

if [ "${1:-}" = "test" ]; then
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
else
    exec ./build/lumaplate-editor "$@"
fi
