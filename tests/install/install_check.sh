#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there and that
# the installed programs work from it: the converter is found in the install's own
# folder, and the editor writes its settings into the user's folder, not the prefix.
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
touch "$work/installed"

for f in bin/lumaplate-editor bin/lumaplate lib/lumaplate/bmconv \
         share/lumaplate/phones/list.ini \
         share/applications/org.lumaplate.Editor.desktop \
         share/metainfo/org.lumaplate.Editor.metainfo.xml \
         share/mime/packages/lumaplate-mbm.xml \
         share/icons/hicolor/48x48/apps/org.lumaplate.Editor.png \
         share/icons/hicolor/256x256/apps/org.lumaplate.Editor.png; do
    [ -f "$prefix/$f" ] || fail "$f not installed"
done
[ ! -e "$prefix/bin/bmconv" ] || fail "bmconv must not sit in bin"
for p in bin/lumaplate-editor bin/lumaplate lib/lumaplate/bmconv; do
    [ -x "$prefix/$p" ] || fail "$p not executable"
done
grep -q '^Exec=lumaplate-editor %f$' "$prefix/share/applications/org.lumaplate.Editor.desktop" \
    || fail "desktop file: Exec"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/org.lumaplate.Editor.desktop" \
        || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/org.lumaplate.Editor.metainfo.xml" \
        >/dev/null || fail "appstreamcli validate"
fi

# The installed programs, away from the build folder and with no bmconv on the path.
export PATH=/usr/bin:/bin
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cd "$work"
"$prefix/bin/lumaplate" new new.png
"$prefix/bin/lumaplate" convert new.png skin.mbm --depth /c24
head -c 8 skin.mbm | od -An -tx1 | grep -q '37 00 00 10 42 00 00 10' || fail "skin.mbm is no MBM file"
"$prefix/bin/lumaplate" render skin.mbm screens
[ -f screens/ScrAcc.png ] || fail "render through the installed converter"

"$prefix/bin/lumaplate-editor" skin.mbm &
editor=$!
for _ in $(seq 1 50); do  # wait for the window, then ask it to end as a session would
    sleep 0.1
    kill -0 $editor 2>/dev/null || break
done
kill -TERM $editor 2>/dev/null || true
wait $editor || fail "the editor ended with an error"
[ -f "$XDG_CONFIG_HOME/lumaplate/set.ini" ] || fail "set.ini not in XDG_CONFIG_HOME/lumaplate"
grep -q '^Recent1=.*skin.mbm$' "$XDG_CONFIG_HOME/lumaplate/set.ini" \
    || fail "the skin named on the command line was not opened"
written=$(find "$prefix" -newer "$work/installed" -type f | head -1)
[ -z "$written" ] || fail "written under the prefix: $written"
echo "install check passed"
