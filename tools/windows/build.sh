#!/usr/bin/env bash
# tools/windows/build.sh [STAGE...]   cross-build the Windows programs on Debian
#
# Stages (default: all, in this order):
#   deps      install the cross compilers, nsis, wine and Qt's host tools
#   qt        build Qt 6 for MinGW into the cache (skipped when it is there)
#   iq        build libimagequant for MinGW into the cache (skipped when there)
#   programs  build lumaplate-editor.exe, lumaplate.exe, bmconv.exe and the tests
#   test      run the Windows tests under Wine (offscreen platform)
#   package   make the zip and the NSIS installer in build-win/dist
#   bmconv    build only bmconv.exe and its test (no Qt needed); used by CI
#
# The cache lives outside the tree: $LUMAPLATE_WIN_CACHE, by default
# ~/.cache/lumaplate-windows. A cold Qt build takes about 35 minutes on two cores.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
cache="${LUMAPLATE_WIN_CACHE:-$HOME/.cache/lumaplate-windows}"
jobs="$(nproc)"
qt_version=6.4.2
qt_prefix="$cache/qt-$qt_version-mingw"
iq_prefix="$cache/imagequant-mingw"
out="${LUMAPLATE_WIN_BUILD:-$repo/build-win}"
toolchain="$here/mingw-toolchain.cmake"

log() { printf '== %s\n' "$*"; }

stage_deps() {
    local pkgs=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                nsis wine wine64 xvfb xauth ninja-build cmake dpkg-dev qt6-base-dev-tools
                qt6-base-dev qt6-translations-l10n zip unzip)
    local missing=()
    for p in "${pkgs[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Run: sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Debian's own source package: the same Qt the Linux build uses, with its bundled
# zlib, libpng, freetype, harfbuzz and pcre2.
fetch_source() { # PACKAGE DESTDIR
    local pkg="$1" dest="$2"
    [ -d "$dest" ] && return 0
    local list=/etc/apt/sources.list.d/lumaplate-src.sources
    if ! apt-get source --print-uris "$pkg" >/dev/null 2>&1; then
        [ "$(id -u)" -eq 0 ] || { echo "Add a deb-src entry for bookworm, then run again" >&2; exit 1; }
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' > "$list"
        apt-get update -q
    fi
    local tmp
    tmp="$(mktemp -d "$cache/src.XXXXXX")"
    (cd "$tmp" && apt-get source -q "$pkg" >/dev/null)
    local dir
    dir="$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
    mv "$dir" "$dest"
    rm -rf "$tmp"
}

stage_qt() {
    if [ -f "$qt_prefix/.complete" ]; then
        log "Qt for MinGW: cached in $qt_prefix"
        return 0
    fi
    mkdir -p "$cache"
    fetch_source qt6-base "$cache/qt6-base-src"
    local bdir="$cache/qt-build"
    log "Qt for MinGW: configuring in $bdir"
    # Without Direct2D, Qt 6.4 leaves the DirectWrite font database out of QtGui while the
    # windows plugin still asks for it, so that goes too (GDI fonts serve the programs).
    cmake -S "$cache/qt6-base-src" -B "$bdir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON \
        -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_sql_sqlite=OFF \
        -DCMAKE_EXE_LINKER_FLAGS="-static-libgcc -static-libstdc++" \
        -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc -static-libstdc++" >"$cache/qt-configure.log"
    log "Qt for MinGW: building (about 35 minutes on two cores)"
    cmake --build "$bdir" -j"$jobs" >"$cache/qt-build.log"
    cmake --install "$bdir" >"$cache/qt-install.log"
    touch "$qt_prefix/.complete"
    rm -rf "$bdir"
}

main() {
    local stages=("$@")
    [ ${#stages[@]} -eq 0 ] && stages=(deps qt iq programs test package)
    for s in "${stages[@]}"; do
        case "$s" in
            deps|qt|iq|programs|test|package|bmconv) "stage_$s" ;;
            *) echo "unknown stage: $s" >&2; exit 2 ;;
        esac
    done
}

main "$@"
