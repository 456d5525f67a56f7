#!/usr/bin/env bash
# tools/check_release.sh [COMMIT]   make the release of COMMIT (default HEAD) twice and
# compare the two byte for byte
#
# tools/release.sh runs twice, into two new folders of different names and depths,
# one after the other (so at different times); every file of the first must be
# byte-identical to the same file of the second (cmp). Where one differs,
# diffoscope (Debian's diffoscope-minimal) shows where, when it is installed. With
# lintian installed, the .deb must also pass `lintian -I --pedantic` with no tag
# left but the overrides it carries. The Windows files take part as tools/release.sh
# decides (LUMAPLATE_RELEASE_WINDOWS; by default when the Qt for MinGW is cached).
# LUMAPLATE_RELEASE_KEEP=DIR keeps both releases in DIR/one and DIR/two/release.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
commit="$(git -C "$repo" rev-parse --verify "${1:-HEAD}^{commit}")"
if [ -n "${LUMAPLATE_RELEASE_KEEP:-}" ]; then
    top="$LUMAPLATE_RELEASE_KEEP"
    rm -rf "$top/one" "$top/two"
    mkdir -p "$top"
else
    top="$(mktemp -d)"
    trap 'rm -rf "$top"' EXIT
fi
one="$top/one"
two="$top/two/release"

"$repo/tools/release.sh" "$one" "$commit"
sleep 2 # a later second, which any time stamp taken from the clock would show
"$repo/tools/release.sh" "$two" "$commit"

status=0
names_one="$(cd "$one" && ls)"
names_two="$(cd "$two" && ls)"
if [ "$names_one" != "$names_two" ]; then
    echo "the two releases hold different files:" >&2
    diff <(echo "$names_one") <(echo "$names_two") >&2 || true
    status=1
fi
echo "== comparing the two releases of $commit"
while IFS= read -r name; do
    if cmp -s "$one/$name" "$two/$name"; then
        printf 'identical  %10s bytes  %s\n' "$(stat -c %s "$one/$name")" "$name"
    else
        printf 'DIFFERENT  %s\n' "$name"
        status=1
        if command -v diffoscope >/dev/null; then
            diffoscope --text - "$one/$name" "$two/$name" | head -n 200 || true
        else
            cmp "$one/$name" "$two/$name" || true
        fi
    fi
done <<<"$names_one"

if command -v lintian >/dev/null; then
    echo "== lintian -I --pedantic"
    if ! lintian -I --pedantic --fail-on error,warning,info,pedantic "$one"/*.deb; then
        echo "lintian found tags in the package" >&2
        status=1
    fi
else
    echo "== lintian is not installed: the package was not checked"
fi
[ "$status" -eq 0 ] && echo "== the two releases are identical"
exit "$status"
