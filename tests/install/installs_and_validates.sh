#!/usr/bin/env bash
# An install into a fresh prefix holds the two programs, the desktop entry, the icons at four
# sizes, the metainfo and both manual pages, and the desktop's own checkers accept them.
# Usage: installs_and_validates.sh CMAKE BUILD_DIR APP_ID
set -u
cmake=$1 build=$2 id=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || {
  cat "$prefix/install.log" >&2
  fail "cmake --install failed"
}

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
for f in bin/moonward bin/moonward-save share/man/man6/moonward.6 share/man/man6/moonward-save.6; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/moonward" ] && [ -x "$prefix/bin/moonward-save" ] || fail "the programs are not executable"
[ -f "$desktop" ] || fail "no desktop entry at $desktop"
[ -f "$metainfo" ] || fail "no metainfo at $metainfo"

# Each icon is a PNG of its own size: the width and height stand in the IHDR chunk.
for size in 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no $size-pixel icon"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
  read -r w0 w1 w2 w3 h0 h1 h2 h3 <<<"$dims"
  w=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))
  h=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$icon is ${w}x${h}, not ${size}x${size}"
done

# The entry names the installed program and icon.
grep -qx "Exec=moonward" "$desktop" || fail "the desktop entry does not run moonward"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (Debian: desktop-file-utils)"
command -v appstreamcli >/dev/null || fail "appstreamcli is missing (Debian: appstream)"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
# Warnings count as failures too; the network is not asked (the screenshot's address is not fetched).
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli refused $metainfo"
grep -q "<caption>" "$metainfo" || fail "the metainfo has no screenshot caption"
version=$("$prefix/bin/moonward" --version) || fail "the installed moonward --version failed"
grep -q "<release version=\"${version#Moonward }\"" "$metainfo" || fail "the metainfo's release is not $version"

# The manual pages format without a warning.
command -v groff >/dev/null || fail "groff is missing (Debian: groff-base)"
for page in moonward moonward-save; do
  warnings=$(groff -man -ww -z "$prefix/share/man/man6/$page.6" 2>&1)
  [ -z "$warnings" ] || fail "$page.6: $warnings"
done
echo "installed and valid: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
