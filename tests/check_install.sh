#!/usr/bin/env bash
# Installs a build into a staging folder (DESTDIR) as a package build does and
# checks what a desktop finds there: the program, its data, the menu entry,
# the icons and the AppStream file, each passed by the desktop's own validator.
# Usage: check_install.sh <build-dir> <source-dir> <version> <prefix> <bindir>
set -euo pipefail
build=$1 source=$2 version=$3 prefix=$4 bindir=$5
id=com.brindlecote.Kestrawyn98

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" >/dev/null
usr="$stage$prefix"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Exactly these files, beside the seed's fighter files.
expected=(
    $bindir/kestrawyn98
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/man/man6/kestrawyn98.6.gz
    share/doc/kestrawyn98/copyright
    share/doc/kestrawyn98/changelog.gz
    share/kestrawyn98/seed/judges.txt
)
for size in 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for picture in 37 10 crowd 15 kestra98 ozl studio; do
    expected+=("share/kestrawyn98/$picture.bmp")
done
for sound in punch1 punch2 punch3 punch4 punch5 punch9 bpunch1 bpunch2 bpunch3 bpunch4 bpunch5; do
    expected+=("share/kestrawyn98/$sound.wav")
done
for seed in "$source"/data/fighters/*.csv; do
    expected+=("share/kestrawyn98/seed/fighters/$(basename "$seed")")
done
found=$(cd "$usr" && find . -type f -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$found" != "$wanted" ]; then
    fail "installed files differ from the expected ones:"
    diff <(echo "$wanted") <(echo "$found") || true
fi
[ -x "$usr/$bindir/kestrawyn98" ] || fail "$bindir/kestrawyn98 is not executable"
for seed in "$source"/data/fighters/*.csv "$source"/data/judges.txt; do
    relative=${seed#"$source"/data/}
    cmp -s "$seed" "$usr/share/kestrawyn98/seed/$relative" || fail "seed $relative differs"
done

desktop="$usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $id.desktop"
for line in "Categories=Game;SportsGame;" "Terminal=false" "Icon=$id"; do
    grep -qxF "$line" "$desktop" || fail "$id.desktop lacks $line"
done
program=$(sed -n 's/^Exec=//p' "$desktop")
[ "$program" = "$prefix/$bindir/kestrawyn98" ] || fail "$id.desktop starts '$program', not the installed program"
for key in Name GenericName Comment; do
    grep -q "^$key=." "$desktop" || fail "$id.desktop lacks $key"
done

for size in 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "the ${size}px icon is $(file -b "$icon")"
done

metainfo="$usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $id.metainfo.xml"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -qF "<release version=\"$version\"" "$metainfo" ||
    fail "the metainfo has no release entry for version $version"

[ "$failures" -eq 0 ] || exit 1
echo "installed layout, desktop entry and metainfo are valid"
