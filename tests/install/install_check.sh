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
         share/icons/hicolor/256x256/apps/org.lumaplate.Editor.png \
         share/icons/hicolor/scalable/apps/org.lumaplate.Editor.svg \
         share/man/man1/lumaplate-editor.1.gz share/man/man1/lumaplate.1.gz \
         share/bash-completion/completions/lumaplate \
         share/doc/lumaplate-editor/copyright share/doc/lumaplate-editor/changelog.gz; do
    [ -f "$prefix/$f" ] || fail "$f not installed"
done
[ ! -e "$prefix/bin/bmconv" ] || fail "bmconv must not sit in bin"
for p in bin/lumaplate-editor bin/lumaplate lib/lumaplate/bmconv; do
    [ -x "$prefix/$p" ] || fail "$p not executable"
done
grep -q '^Exec=lumaplate-editor %f$' "$prefix/share/applications/org.lumaplate.Editor.desktop" \
    || fail "desktop file: Exec"
# Pictures stay with the paint program: the entry claims only the skin type.
grep -qx 'MimeType=image/x-symbian-mbm;' "$prefix/share/applications/org.lumaplate.Editor.desktop" \
    || fail "desktop file: MimeType"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/org.lumaplate.Editor.svg" \
    || fail "the scalable icon is no SVG"

# The manual pages: well-formed, and the command-line page names every command.
for page in lumaplate-editor lumaplate; do
    text=$(zcat "$prefix/share/man/man1/$page.1.gz") || fail "$page.1.gz is no gzip file"
    grep -q "^\.TH ${page^^} 1 " <<<"$text" || fail "$page.1: no title line"
    if command -v groff >/dev/null; then
        groff -man -Tutf8 -ww -z <<<"$text" 2>&1 | grep . && fail "$page.1: groff warns"
    fi
done
man_cli=$(zcat "$prefix/share/man/man1/lumaplate.1.gz")
for command in render convert new sheet check; do
    grep -qF "\\fB$command\\fR" <<<"$man_cli" || fail "lumaplate.1 lacks the command $command"
done
grep -qF -- '\-\-version' <(zcat "$prefix/share/man/man1/lumaplate-editor.1.gz") \
    || fail "lumaplate-editor.1 lacks --version"

# The completion offers the commands, then each command's options and values.
complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _lumaplate
             printf "%s\n" "${COMPREPLY[@]}"' _ \
        "$prefix/share/bash-completion/completions/lumaplate" "$@" | sort | tr '\n' ' '
}
[ "$(complete_words lumaplate '')" = "--help --version adjust check convert new render sheet " ] \
    || fail "completion of commands: $(complete_words lumaplate '')"
[ "$(complete_words lumaplate new x.png --)" = "--from --style " ] \
    || fail "completion of new's options"
[ "$(complete_words lumaplate convert a.png b.mbm --depth /c1)" = "/c12 /c16 " ] \
    || fail "completion of --depth"
[ "$(complete_words lumaplate convert --to '')" = "bmp mbm png " ] \
    || fail "completion of --to"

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
version=$("$prefix/bin/lumaplate-editor" --version | head -n 1) || fail "lumaplate-editor --version"
[[ $version =~ ^lumaplate-editor\ [0-9]+(\.[0-9]+)+$ ]] || fail "version: $version"
banner=$("$prefix/lib/lumaplate/bmconv" 2>&1 || true)
grep -qF "bmconv (Lumaplate Editor) ${version#lumaplate-editor }" <<<"$banner" \
    || fail "the converter's banner does not carry the version ${version#lumaplate-editor }"
"$prefix/bin/lumaplate" convert new.png skin.mbm --depth /c24
head -c 8 skin.mbm | od -An -tx1 | grep -q '37 00 00 10 42 00 00 10' || fail "skin.mbm is no MBM file"
mkdir batch
"$prefix/bin/lumaplate" convert --to bmp --out batch skin.mbm new.png
[ -f batch/skin.bmp ] && [ -f batch/new.bmp ] || fail "convert --to into a folder"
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
