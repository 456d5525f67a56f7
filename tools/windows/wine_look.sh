#!/usr/bin/env bash
# tools/windows/wine_look.sh PROGRAM_FOLDER SKIN.mbm OUT_FOLDER
#
# Runs the Windows editor of an unpacked program folder under Wine on a virtual
# screen, once per language (Czech, English, Russian, set through set.ini): it
# opens the skin through bmconv.exe, shows the phone frame, saves the skin at the
# 16 bpp, then shows the skin map; a screenshot of each step goes to
# OUT_FOLDER. For looking at, not a test: it checks only that the saved file came.
# WINEPREFIX is kept as given.
set -euo pipefail
folder="$(realpath "$1")"
skin="$(realpath "$2")"
shots="$(realpath "$3")"
mkdir -p "$shots"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
keep_ini=""
[ -f "$folder/set.ini" ] && keep_ini="$(cat "$folder/set.ini")"

for lang in 0 1 2; do
    printf '[ProgramSet]\r\nCheckImage=1\r\nImage=Nokia 7610 black\r\nLanguage=%s\r\n' "$lang" \
        > "$folder/set.ini"
    saved="$shots/saved-$lang.mbm"
    rm -f "$saved"*
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -s "$folder" "$skin" "$shots" "$lang" "$saved" <<'EOF'
set -u
folder="$1" skin="$2" shots="$3" lang="$4" saved="$5"
shot() { sleep "$2"; import -window root "$shots/$1-$lang.png"; }
wine "$folder/lumaplate-editor.exe" "$(winepath -w "$skin")" >/dev/null 2>&1 &
shot main 25
xdotool key ctrl+s
sleep 6
xdotool type --delay 50 "$(winepath -w "$saved")"
xdotool key Return
shot depth 5
# Keys do not reach the depth dialog without a window manager: click Colour 16 bpp, OK.
xdotool mousemove 611 564 click 1
sleep 1
xdotool mousemove 688 629 click 1
shot saved 8
# The dialogs took the keyboard: a click on the checked first screen gives it back.
xdotool mousemove 484 428 click 1
sleep 1
xdotool key ctrl+m
shot map 6
sleep 4
wineserver -k 2>/dev/null || true
EOF
    # Wine's dialog keeps the name it suggests after what is typed.
    found="$(find "$shots" -maxdepth 1 -name "saved-$lang.mbm*" -print -quit)"
    if [ -n "$found" ]; then echo "language $lang: saved $(basename "$found"), $(stat -c %s "$found") bytes"; else echo "language $lang: nothing saved"; fi
done

if [ -n "$keep_ini" ]; then printf '%s' "$keep_ini" > "$folder/set.ini"; else rm -f "$folder/set.ini"; fi
