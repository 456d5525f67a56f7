#!/usr/bin/env bash
# tools/release.sh OUTDIR [COMMIT]   make the release files of COMMIT (default HEAD)
#
# OUTDIR (made if missing, emptied of earlier release files) receives:
#   lumaplate-editor-VERSION.tar.gz                 the source: git archive of the commit
#   lumaplate-editor_VERSION_amd64.deb              the Debian package
#   LumaplateEditor-VERSION-windows-x64.zip         the Windows programs, unpacked use
#   LumaplateEditor-VERSION-windows-x64-setup.exe   their installer
#   SHA256SUMS
# Everything is built from the source tarball alone, so only committed files count.
# Two runs for the same commit give the same bytes, in any folder and at any time:
# SOURCE_DATE_EPOCH is the commit's time, compressed files carry no name or time,
# archives list their files in a fixed order with fixed times, Windows programs
# have no link time stamp, and no folder of this machine is written into a program.
#
# LUMAPLATE_RELEASE_WINDOWS: "auto" (default) makes the Windows files when the Qt
# for MinGW is in its cache (tools/windows/build.sh qt), "yes" requires them, "no"
# leaves them out. The build happens in LUMAPLATE_RELEASE_WORK (default
# ~/.cache/lumaplate-release), the same folder every time, so ccache serves the
# second run and the programs' debug paths never depend on OUTDIR.
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { sed -n '2,2s/^# //p' "$0" >&2; exit 2; }
repo="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$1"
outdir="$(cd "$1" && pwd)"
commit="$(git -C "$repo" rev-parse --verify "${2:-HEAD}^{commit}")"
windows="${LUMAPLATE_RELEASE_WINDOWS:-auto}"
work="${LUMAPLATE_RELEASE_WORK:-${XDG_CACHE_HOME:-$HOME/.cache}/lumaplate-release}"
win_cache="${LUMAPLATE_WIN_CACHE:-$HOME/.cache/lumaplate-windows}"

log() { printf '== release: %s\n' "$*"; }

version="$(git -C "$repo" show "$commit:CMakeLists.txt" |
    sed -n 's/^project(LumaplateEditor VERSION \([0-9.]*\).*/\1/p')"
[ -n "$version" ] || { echo "no project version in CMakeLists.txt of $commit" >&2; exit 1; }
SOURCE_DATE_EPOCH="$(git -C "$repo" show -s --format=%ct "$commit")"
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
log "commit $commit, version $version, SOURCE_DATE_EPOCH $SOURCE_DATE_EPOCH"

if [ "$windows" = auto ]; then
    [ -f "$win_cache/qt-6.4.2-mingw/.complete" ] && windows=yes || windows=no
fi

# One release at a time in the work folder.
mkdir -p "$work"
exec 9>"$work/.lock"
flock 9
src="$work/lumaplate-editor-$version"
rm -rf "$src" "$work/build" "$work/win"

# The source tarball: git archive dates every entry at the commit's time.
tarball="lumaplate-editor-$version.tar.gz"
rm -f "$outdir/$tarball" "$outdir"/lumaplate-editor_*.deb "$outdir"/LumaplateEditor-*-windows-x64* \
    "$outdir/SHA256SUMS"
git -C "$repo" archive --format=tar --prefix="lumaplate-editor-$version/" "$commit" |
    gzip -9n > "$outdir/$tarball"
made=("$tarball")
log "$tarball"
tar -xzf "$outdir/$tarball" -C "$work"

# The Debian package: Debian's build flags (hardening included), paths in the
# programs named from the tree and build folders, not from where they lie here.
build="$work/build"
path_maps="-ffile-prefix-map=$src=. -ffile-prefix-map=$build=build"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CCACHE_BASEDIR="$work" CCACHE_NOHASHDIR=1
CPPFLAGS="$(cd "$src" && dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(cd "$src" && dpkg-buildflags --get CXXFLAGS) $CPPFLAGS $path_maps"
CFLAGS="$(cd "$src" && dpkg-buildflags --get CFLAGS) $CPPFLAGS $path_maps"
LDFLAGS="$(cd "$src" && dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS CFLAGS LDFLAGS
log "Debian package: building in $build"
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=None -DLUMAPLATE_BENCH=OFF \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DCMAKE_STRIP="$src/tools/package_strip.sh" >/dev/null
cmake --build "$build" -j"$(nproc)" --target lumaplate-editor lumaplate bmconv >"$work/build.log" ||
    { tail -n 40 "$work/build.log" >&2; exit 1; }
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(cd "$build" && echo lumaplate-editor_*.deb)"
cp "$build/$deb" "$outdir/"
made+=("$deb")
log "$deb"
unset CXXFLAGS CFLAGS LDFLAGS CPPFLAGS

# The Windows programs, from the same tree.
if [ "$windows" = yes ]; then
    log "Windows: zip and installer"
    LUMAPLATE_WIN_BUILD="$work/win" "$src/tools/windows/build.sh" iq programs package
    for f in "LumaplateEditor-$version-windows-x64.zip" "LumaplateEditor-$version-windows-x64-setup.exe"; do
        cp "$work/win/dist/$f" "$outdir/"
        made+=("$f")
    done
else
    log "Windows: left out (no Qt for MinGW in $win_cache, or LUMAPLATE_RELEASE_WINDOWS=no)"
fi

(cd "$outdir" && printf '%s\n' "${made[@]}" | LC_ALL=C sort | xargs -d '\n' sha256sum > SHA256SUMS)
made+=(SHA256SUMS)
log "done in $outdir:"
(cd "$outdir" && stat -c '%s %n' "${made[@]}")
