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
# The MinGW runtime DLLs, shipped only where Qt's DLLs import them (winpthread).
mingw_dlls=(/usr/x86_64-w64-mingw32/lib /usr/lib/gcc/x86_64-w64-mingw32/12-posix)

log() { printf '== %s\n' "$*"; }

stage_deps() {
    local pkgs=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
                nsis wine wine64 xvfb xauth ninja-build cmake dpkg-dev qt6-base-dev-tools
                qt6-base-dev qt6-translations-l10n zip unzip fonts-dejavu-core fonts-liberation2)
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
#
# The deb-src entry is made from the machine's own deb entries for its release (the
# same addresses, suites, components and keys), so it works behind any mirror.
deb_src_entries() {
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
    [ -n "$codename" ] || { echo "no VERSION_CODENAME in /etc/os-release" >&2; return 1; }
    # deb822 files: copy each stanza of Types deb that lists this release's suite.
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v suite="$codename" '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ")) {
                    print "Types: deb-src"; print "URIs: " uris; print "Suites: " suite
                    print "Components: " comps
                    if (signed != "") print "Signed-By: " signed
                    print ""
                }
                types = uris = suites = comps = signed = ""
            }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]*#/ { next }
            { key = $1; sub(/:$/, "", key); $1 = ""; sub(/^ /, "")
              if (key == "Types") types = $0; else if (key == "URIs") uris = $0
              else if (key == "Suites") suites = $0; else if (key == "Components") comps = $0
              else if (key == "Signed-By") signed = $0 }
            END { flush() }' "$f"
    done
    # One-line lists: deb [options] URI SUITE COMPONENTS...
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk -v suite="$codename" '$1 == "deb" {
                i = 2; opts = ""
                if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts " " $i; i++ } opts = opts " " $i; i++ }
                if ($(i + 1) != suite) next
                line = "deb-src" opts " " $i " " suite
                for (j = i + 2; j <= NF; j++) line = line " " $j
                print line
            }' "$f"
    done
}

fetch_source() { # PACKAGE DESTDIR
    local pkg="$1" dest="$2"
    [ -d "$dest" ] && return 0
    if ! apt-get source --print-uris "$pkg" >/dev/null 2>&1; then
        [ "$(id -u)" -eq 0 ] || { echo "Add a deb-src entry for this release, then run again" >&2; exit 1; }
        local entries
        entries="$(deb_src_entries)"
        [ -n "$entries" ] || { echo "no deb entry for this release in /etc/apt to make a deb-src entry from" >&2; exit 1; }
        if grep -q '^Types:' <<<"$entries"; then
            printf '%s\n' "$entries" > /etc/apt/sources.list.d/lumaplate-src.sources
        else
            printf '%s\n' "$entries" > /etc/apt/sources.list.d/lumaplate-src.list
        fi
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
        -DCMAKE_C_FLAGS="-ffile-prefix-map=$cache=." -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$cache=." \
        -DCMAKE_EXE_LINKER_FLAGS="-static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp" \
        -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp" \
        -DCMAKE_MODULE_LINKER_FLAGS="-Wl,--no-insert-timestamp" >"$cache/qt-configure.log"
    log "Qt for MinGW: building (about 35 minutes on two cores)"
    cmake --build "$bdir" -j"$jobs" >"$cache/qt-build.log"
    cmake --install "$bdir" >"$cache/qt-install.log"
    touch "$qt_prefix/.complete"
    rm -rf "$bdir"
}

# libimagequant (Debian's source package, plain C) as a static library, for
# New from picture. Without OpenMP, so the programs need no extra runtime DLL.
stage_iq() {
    if [ -f "$iq_prefix/.complete" ]; then
        log "libimagequant for MinGW: cached in $iq_prefix"
        return 0
    fi
    mkdir -p "$cache"
    fetch_source libimagequant "$cache/libimagequant-src"
    local src="$cache/libimagequant-src" obj="$cache/imagequant-obj"
    log "libimagequant for MinGW: compiling into $iq_prefix"
    rm -rf "$obj" "$iq_prefix"
    mkdir -p "$obj" "$iq_prefix/include" "$iq_prefix/lib/pkgconfig"
    local f
    for f in libimagequant blur mediancut mempool nearest pam kmeans; do
        x86_64-w64-mingw32-gcc-posix -std=c99 -O3 -DNDEBUG -DUSE_SSE=1 -fno-math-errno -Wno-attributes \
            -c "$src/$f.c" -o "$obj/$f.o"
    done
    x86_64-w64-mingw32-ar rcs "$iq_prefix/lib/libimagequant.a" "$obj"/*.o
    cp "$src/libimagequant.h" "$iq_prefix/include/"
    local version
    version="$(tr -d '[:space:]' < "$src/version.txt")"
    sed -e "s|@PREFIX@|$iq_prefix|" -e "s|@VERSION@|$version|" \
        "$src/imagequant.pc.in" > "$iq_prefix/lib/pkgconfig/imagequant.pc"
    rm -rf "$obj"
    touch "$iq_prefix/.complete"
}

# One Wine prefix in the cache, made once (about 15 s).
wine_prefix() {
    export WINEPREFIX="${WINEPREFIX:-$cache/wineprefix}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        log "Wine: making the prefix $WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        wineserver -w
    fi
}

export CCACHE_BASEDIR="$repo" CCACHE_NOHASHDIR=1
# No folder of this machine inside the programs: the tree and the build folder
# are written under fixed names.
path_maps=("-ffile-prefix-map=$repo=." "-ffile-prefix-map=$out=build")

# bmconv.exe alone (no Qt), compared under Wine byte for byte with the Linux
# converter built from the same sources. More sample folders:
# LUMAPLATE_MBM_SAMPLES="DIR DIR".
stage_bmconv() {
    log "bmconv: building for Linux and for Windows"
    cmake -S "$repo" -B "$out/bmconv-linux" -DCMAKE_BUILD_TYPE=Release \
        -DLUMAPLATE_CONVERTER_ONLY=ON >/dev/null
    cmake --build "$out/bmconv-linux" -j"$jobs" >/dev/null
    cmake -S "$repo" -B "$out/bmconv-win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DLUMAPLATE_CONVERTER_ONLY=ON \
        -DCMAKE_CXX_FLAGS="${path_maps[*]}" >/dev/null
    cmake --build "$out/bmconv-win" -j"$jobs" >/dev/null
    wine_prefix
    local folders=("$repo/tests/codec/data")
    local extra
    read -r -a extra <<< "${LUMAPLATE_MBM_SAMPLES:-}"
    folders+=("${extra[@]}")
    log "bmconv: comparing bmconv.exe under Wine with bmconv"
    "$here/compare_bmconv.sh" "$out/bmconv-linux/bmconv" "$out/bmconv-win/bmconv.exe" "${folders[@]}"
}

need_qt() {
    [ -f "$qt_prefix/.complete" ] || { echo "No Qt for MinGW in $qt_prefix: run the qt stage" >&2; exit 1; }
    [ -f "$iq_prefix/.complete" ] || stage_iq
}

# The three programs and the test programs, the MinGW runtime linked in statically
# (Qt's own DLLs stay shared).
stage_programs() {
    need_qt
    log "programs: configuring in $out/programs"
    # Through ccache where it is installed, as the Linux build: a fresh clone then
    # rebuilds from the cache.
    local launcher=()
    if command -v ccache >/dev/null; then
        export CCACHE_BASEDIR="$repo" CCACHE_NOHASHDIR=1
        launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    # libimagequant is found through its pkg-config file, never the Linux one.
    PKG_CONFIG_LIBDIR="$iq_prefix/lib/pkgconfig" PKG_CONFIG_PATH="" \
    cmake -S "$repo" -B "$out/programs" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DLUMAPLATE_WIN_PREFIX="$qt_prefix;$iq_prefix" \
        -DCMAKE_PREFIX_PATH="$qt_prefix" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DLUMAPLATE_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="${path_maps[*]}" -DCMAKE_C_FLAGS="${path_maps[*]}" \
        -DCMAKE_EXE_LINKER_FLAGS="-static -Wl,--no-insert-timestamp" "${launcher[@]}" >/dev/null
    log "programs: building"
    cmake --build "$out/programs" -j"$jobs" >"$out/programs-build.log" ||
        { tail -n 40 "$out/programs-build.log" >&2; exit 1; }
}

# Qt's DLLs and the plugins the programs load, beside the programs in FOLDER.
deploy_qt() { # FOLDER
    local dir="$1"
    # The window system, the native Windows look, and JPEG for New from picture
    # (PNG and BMP are built into Qt6Gui).
    mkdir -p "$dir/platforms" "$dir/styles" "$dir/imageformats"
    cp "$qt_prefix/plugins/platforms/qwindows.dll" "$qt_prefix/plugins/platforms/qoffscreen.dll" "$dir/platforms/"
    cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$dir/styles/"
    cp "$qt_prefix/plugins/imageformats/qjpeg.dll" "$dir/imageformats/"
    # Qt's own texts in Czech and Russian; qt.conf makes Qt look for its plugins and
    # translations beside the programs.
    mkdir -p "$dir/translations"
    cp /usr/share/qt6/translations/qtbase_cs.qm /usr/share/qt6/translations/qtbase_ru.qm "$dir/translations/"
    printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' > "$dir/qt.conf"
    # Every DLL any of them imports that Qt or MinGW provides, followed to the end.
    local todo=("$dir"/*.exe "$dir"/*/*.dll) f dll from
    while [ ${#todo[@]} -gt 0 ]; do
        f="${todo[0]}"
        todo=("${todo[@]:1}")
        for dll in $(x86_64-w64-mingw32-objdump -p "$f" | sed -n 's/^\tDLL Name: //p'); do
            [ -f "$dir/$dll" ] && continue
            for from in "$qt_prefix/bin" "${mingw_dlls[@]}"; do
                if [ -f "$from/$dll" ]; then
                    cp "$from/$dll" "$dir/"
                    todo+=("$dir/$dll")
                    break
                fi
            done
        done
    done
}

# Each test program under Wine with the offscreen platform; QtTest writes its
# result to a file, since Wine loses a Windows program's piped output.
stage_test() {
    local b="$out/programs"
    [ -d "$b/tests" ] || stage_programs
    wine_prefix
    deploy_qt "$b/tests"
    deploy_qt "$b"
    local results="$out/test-results"
    rm -rf "$results"
    mkdir -p "$results"
    local passed=0 failed=0 skipped=0 broken=()
    local t name
    # Wine hands no QT_ variable to a Windows program, only WINEQT_ ones (as QT_).
    # Offscreen, Qt reads font files from one folder: the same DejaVu and Liberation
    # (Arial's measures) fonts as on Linux.
    export WINEQT_QPA_PLATFORM=offscreen
    rm -rf "$out/fonts"
    mkdir -p "$out/fonts"
    ln -s /usr/share/fonts/truetype/dejavu/*.ttf /usr/share/fonts/truetype/liberation2/*.ttf "$out/fonts/"
    WINEQT_QPA_FONTDIR="$(winepath -w "$out/fonts")"
    export WINEQT_QPA_FONTDIR
    LUMAPLATE_BUILD_DIR="$(winepath -w "$b")"
    export LUMAPLATE_BUILD_DIR
    # LUMAPLATE_WIN_TESTS="tst_a tst_b" runs only those programs.
    local wanted=()
    read -r -a wanted <<< "${LUMAPLATE_WIN_TESTS:-}"
    for t in "$b"/tests/tst_*.exe; do
        name="$(basename "$t" .exe)"
        if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $name "* ]]; then continue; fi
        (cd "$b/tests" && timeout 900 wine "$name.exe" -o "$(winepath -w "$results/$name.txt"),txt" \
            >/dev/null 2>&1) || true
        local totals
        totals="$(grep -a '^Totals:' "$results/$name.txt" 2>/dev/null || true)"
        if [ -z "$totals" ]; then
            echo "  $name: no result (crashed or timed out)"
            broken+=("$name")
            continue
        fi
        echo "  $name: $totals"
        passed=$((passed + $(sed 's/.* \([0-9]*\) passed.*/\1/' <<< "$totals")))
        failed=$((failed + $(sed 's/.* \([0-9]*\) failed.*/\1/' <<< "$totals")))
        skipped=$((skipped + $(sed 's/.* \([0-9]*\) skipped.*/\1/' <<< "$totals")))
        grep -a '^FAIL!' "$results/$name.txt" | sed 's/^/    /' || true
    done
    log "Windows tests under Wine: $passed passed, $failed failed, $skipped skipped, ${#broken[@]} programs without a result"
    [ "$failed" -eq 0 ] && [ ${#broken[@]} -eq 0 ]
}

crlf() { sed 's/\r*$/\r/' "$1" > "$2"; } # SOURCE DEST: a text file with Windows line ends

# The licence texts shipped with the programs: ours (LICENSE.txt), Qt's LGPL 3 and
# the notices of what Qt carries inside (Debian's copyright file of its source, and
# each bundled library's own licence file), libimagequant's, and the MinGW runtime's.
copy_notices() { # FOLDER
    local dir="$1/licenses"
    local qtsrc="$cache/qt6-base-src" iqsrc="$cache/libimagequant-src"
    fetch_source qt6-base "$qtsrc"
    fetch_source libimagequant "$iqsrc"
    mkdir -p "$dir/qt-bundled"
    crlf "$repo/LICENSE" "$1/LICENSE.txt"
    if [ -f "$qtsrc/LICENSES/LGPL-3.0-only.txt" ]; then
        crlf "$qtsrc/LICENSES/LGPL-3.0-only.txt" "$dir/Qt-LGPL-3.0.txt"
    else
        crlf /usr/share/common-licenses/LGPL-3 "$dir/Qt-LGPL-3.0.txt"
    fi
    crlf "$qtsrc/debian/copyright" "$dir/Qt-and-bundled-libraries-debian-copyright.txt"
    local json
    while IFS= read -r json; do
        python3 - "$json" "$dir/qt-bundled" <<'PY'
import json, os, sys
path, dest = sys.argv[1], sys.argv[2]
entries = json.loads(open(path, encoding="utf-8").read(), strict=False)  # texts span lines
for e in entries if isinstance(entries, list) else [entries]:
    files = e.get("LicenseFiles") or (e.get("LicenseFile") or "").split(",")
    for f in files:
        f = f.strip()
        src = os.path.join(os.path.dirname(path), f)
        if f and os.path.isfile(src):
            name = e.get("Id") or os.path.basename(os.path.dirname(path))
            out = os.path.join(dest, name + "-" + os.path.basename(f).replace(".txt", "") + ".txt")
            text = open(src, encoding="utf-8", errors="replace").read()
            open(out, "w", encoding="utf-8", newline="\r\n").write(text)
PY
    done < <(find "$qtsrc/src/3rdparty" -name qt_attribution.json | LC_ALL=C sort)
    # libimagequant is GPL-3.0-or-later, like the programs (LICENSE.txt holds the text).
    crlf "$iqsrc/debian/copyright" "$dir/libimagequant-debian-copyright.txt"
    crlf /usr/share/doc/mingw-w64-x86-64-dev/copyright "$dir/MinGW-w64-runtime.txt"
}

# The zip and the NSIS installer in $out/dist.
stage_package() {
    local b="$out/programs"
    [ -f "$b/lumaplate-editor.exe" ] || stage_programs
    local version name stage
    version="$(sed -n 's/^project(LumaplateEditor VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")"
    name="LumaplateEditor-$version-windows-x64"
    stage="$out/dist/$name"
    rm -rf "$out/dist"
    mkdir -p "$stage"
    cmake --install "$b" --prefix "$stage" >/dev/null
    x86_64-w64-mingw32-strip "$stage"/*.exe
    deploy_qt "$stage"
    rm -f "$stage/platforms/qoffscreen.dll"
    x86_64-w64-mingw32-strip "$stage"/*.dll "$stage"/*/*.dll
    crlf "$repo/dist/windows/README.txt" "$stage/README.txt"
    copy_notices "$stage"
    # The same bytes from the same sources: every file dated at SOURCE_DATE_EPOCH (the
    # release's commit time; now when unset), the entries in a fixed order, no
    # owner or extra time fields, and zip's local times read as UTC.
    local epoch="${SOURCE_DATE_EPOCH:-$(date +%s)}"
    find "$stage" -exec touch -h -d "@$epoch" {} +
    rm -f "$out/dist/$name.zip"
    (cd "$out/dist" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -9 -@ "$name.zip")
    log "package: $out/dist/$name.zip ($(du -k "$out/dist/$name.zip" | cut -f1) KB)"
    # The uninstaller removes exactly what was installed, file by file.
    (cd "$stage" && find . -type f | LC_ALL=C sort | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
     cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|') \
        > "$out/dist/uninstall-files.nsh"
    TZ=UTC makensis -V2 -DFACTS="$b/windows/facts.nsh" -DSTAGE="$stage" \
        -DFILELIST="$out/dist/uninstall-files.nsh" -DICON="$repo/dist/windows/lumaplate-editor.ico" \
        -DOUTFILE="$out/dist/$name-setup.exe" "$repo/dist/windows/installer.nsi"
    log "package: $out/dist/$name-setup.exe ($(du -k "$out/dist/$name-setup.exe" | cut -f1) KB)"
    check_installer "$out/dist/$name-setup.exe" "$version"
}

# A silent install and uninstall under Wine: the files, the Start-menu entry and
# the .mbm association come, and go again.
check_installer() { # SETUP VERSION
    wine_prefix
    local dir="$WINEPREFIX/drive_c/Program Files/Lumaplate Editor"
    local link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Lumaplate Editor.lnk"
    wine "$1" /S
    wineserver -w
    [ -f "$dir/lumaplate-editor.exe" ] && [ -f "$dir/bmconv.exe" ] && [ -f "$dir/phones/list.ini" ] &&
        [ -f "$link" ] && wine reg query 'HKLM\Software\Classes\.mbm' 2>/dev/null | grep -q Lumaplate.MbmSkin ||
        { echo "installer: the silent install is incomplete" >&2; exit 1; }
    # Add/Remove Programs' name, version, publisher and size.
    local entry
    entry="$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\LumaplateEditor' 2>/dev/null | tr -d '\r')"
    local v
    for v in "DisplayName +REG_SZ +Lumaplate Editor$" "DisplayVersion +REG_SZ +$2$" \
             "Publisher +REG_SZ +[^ ]" "EstimatedSize +REG_DWORD +0x0*[1-9a-f]"; do
        grep -Eq "^ +$v" <<<"$entry" || { echo "installer: no $v in its uninstall entry" >&2; exit 1; }
    done
    wine 'C:\Program Files\Lumaplate Editor\uninstall.exe' /S
    wineserver -w
    if [ -e "$dir" ] || [ -e "$link" ] || wine reg query 'HKLM\Software\Classes\.mbm' >/dev/null 2>&1 ||
        wine reg query 'HKLM\Software\Classes\Lumaplate.MbmSkin' >/dev/null 2>&1; then
        echo "installer: the silent uninstall left something behind" >&2
        exit 1
    fi
    log "installer: installs and uninstalls silently under Wine"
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
