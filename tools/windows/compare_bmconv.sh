#!/usr/bin/env bash
# tools/windows/compare_bmconv.sh LINUX_BMCONV WINDOWS_BMCONV [FOLDER...]
#
# Runs the Linux converter and the Windows one (under Wine) on the same inputs and
# fails on the first output that differs by a byte:
#   - every *.mbm in the folders (default: tests/codec/data) unpacked to BMPs;
#   - a 176x500 skin strip with gradients built at every depth, each result
#     unpacked again by both.
# Both run in a scratch folder with plain relative names, as the editor runs them.
# WINEPREFIX is kept as given (build.sh points it into its cache).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
linux="$(realpath "$1")"
windows="$(realpath "$2")"
shift 2
folders=("$@")
[ ${#folders[@]} -eq 0 ] && folders=("$here/../../tests/codec/data")
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/l" "$work/w"
cp "$windows" "$work/w/bmconv.exe"

checked=0
failed=0
differs() { echo "DIFFERS: $*"; failed=$((failed + 1)); }
same() { # NAME...: both runs wrote the named files alike, or neither wrote them
    local n
    for n in "$@"; do
        checked=$((checked + 1))
        if [ -e "$work/l/$n" ] || [ -e "$work/w/$n" ]; then
            cmp -s "$work/l/$n" "$work/w/$n" || differs "$n ($what)"
        fi
    done
}
run_both() { # ARGS...: both converters in their own folder, with the same exit status
    local rl=0 rw=0
    (cd "$work/l" && "$linux" "$@" >/dev/null 2>&1) || rl=$?
    (cd "$work/w" && wine bmconv.exe "$@" >/dev/null 2>&1) || rw=$?
    [ "$rl" -eq "$rw" ] || differs "exit status $rl on Linux, $rw under Wine ($what)"
}

# Unpacking every sample, one BMP per bitmap.
for folder in "${folders[@]}"; do
    for mbm in "$folder"/*.mbm; do
        what="unpack $(basename "$mbm")"
        count="$("$linux" /v "$mbm" 2>/dev/null | sed -n 's/.*containing \([0-9]*\) bitmap.*/\1/p')"
        [ -n "$count" ] || continue # not a valid MBM: both must refuse, checked by the tests
        cp "$mbm" "$work/l/in.mbm"
        cp "$mbm" "$work/w/in.mbm"
        outs=()
        for i in $(seq 1 "$count"); do outs+=("out$i.bmp"); done
        run_both /u in.mbm "${outs[@]}"
        same "${outs[@]}"
        (cd "$work/l" && rm -f in.mbm "${outs[@]}")
        (cd "$work/w" && rm -f in.mbm "${outs[@]}")
    done
done

# A skin strip: 24-bit BMP, colour gradients, grey ramps and hard edges, so each
# depth has to round, dither or pick palette entries.
perl -e '
    my ($w, $h) = (176, 500);
    my $row = ($w * 3 + 3) & ~3;
    my $data = "";
    for my $y (reverse 0 .. $h - 1) {
        my $line = "";
        for my $x (0 .. $w - 1) {
            my ($r, $g, $b);
            if ($y < 125)    { ($r, $g, $b) = ($x * 255 / 175, $y * 2, 255 - $x) }
            elsif ($y < 250) { my $v = int($x * 256 / 176); ($r, $g, $b) = ($v, $v, $v) }
            elsif ($y < 375) { ($r, $g, $b) = ((($x >> 3) + ($y >> 3)) % 2 ? (250, 40, 90) : (10, 200, 160)) }
            else             { ($r, $g, $b) = (($x * 7 + $y) % 256, ($x * $y) % 256, ($y * 3) % 256) }
            $line .= pack("CCC", $b, $g, $r);
        }
        $data .= $line . ("\0" x ($row - $w * 3));
    }
    print "BM", pack("VvvV", 54 + length($data), 0, 0, 54);
    print pack("VllvvVVllVV", 40, $w, $h, 1, 24, 0, length($data), 2835, 2835, 0, 0), $data;
' > "$work/l/strip.bmp"
cp "$work/l/strip.bmp" "$work/w/strip.bmp"
# The editor's nine depths, the converter's other one, and no option at all.
for opt in "" /1 /2 /4 /8 /c4 /c8 /c12 /c16 /c24 /c32; do
    name="skin${opt//\//_}"
    what="build at ${opt:-the default depth}"
    run_both "$name.mbm" "${opt}strip.bmp"
    same "$name.mbm"
    what="unpack of the $opt build"
    run_both /u "$name.mbm" "$name.bmp"
    same "$name.bmp"
done

echo "bmconv.exe against bmconv: $checked files compared, $failed differ"
[ "$failed" -eq 0 ]
