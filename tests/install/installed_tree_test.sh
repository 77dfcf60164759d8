#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a desktop finds there:
# exactly the expected files with their permissions, a valid menu entry whose program
# and icon are installed, a valid software centre entry that names the menu entry,
# manual pages without warnings, icons of the right sizes.
#   installed_tree_test.sh <cmake> <build folder> <check_icon>
set -euo pipefail
cmake="$1"
build="$2"
check_icon="$3"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" "$cmake" --install "$build" --prefix /usr >/dev/null

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expected_files="usr/bin/tobbel
usr/share/applications/io.github.tobbel.tobbel.desktop
usr/share/doc/tobbel/changelog.gz
usr/share/doc/tobbel/copyright
usr/share/icons/hicolor/128x128/apps/tobbel.png
usr/share/icons/hicolor/256x256/apps/tobbel.png
usr/share/icons/hicolor/32x32/apps/tobbel.png
usr/share/icons/hicolor/64x64/apps/tobbel.png
usr/share/man/man6/tobbel.6.gz
usr/share/man/nl/man6/tobbel.6.gz
usr/share/metainfo/io.github.tobbel.tobbel.metainfo.xml"
installed_files="$(cd "$root" && find . ! -type d -printf '%P\n' | LC_ALL=C sort)"
if [ "$installed_files" != "$expected_files" ]; then
  fail "the installed files differ from the expected ones:
$(diff <(echo "$expected_files") <(echo "$installed_files") || true)"
fi

cd "$root/usr"
while read -r mode path; do
  case "$path" in
    bin/tobbel) wanted=755 ;;
    *) wanted=644 ;;
  esac
  [ "$mode" = "$wanted" ] || fail "$path has mode $mode, not $wanted"
done < <(find . -type f -printf '%m %P\n')
while read -r mode path; do
  [ "$mode" = 755 ] || fail "folder $path has mode $mode, not 755"
done < <(find . -type d -printf '%m %P\n')

entry=share/applications/io.github.tobbel.tobbel.desktop
if ! validation="$(desktop-file-validate "$entry" 2>&1)" || [ -n "$validation" ]; then
  fail "desktop-file-validate: $validation"
fi
program="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry" | head -n 1)"
[ -x "bin/$program" ] || fail "the menu entry starts '$program', which is not installed in bin/"
grep -qx "Exec=$program --read-aloud" "$entry" || fail "the menu entry has no action that starts '$program --read-aloud'"
icon="$(sed -n 's/^Icon=//p' "$entry")"
for size in 32 64 128 256; do
  "$check_icon" "share/icons/hicolor/${size}x${size}/apps/$icon.png" "$size" || fail "the $size-pixel icon '$icon'"
done

metainfo=share/metainfo/io.github.tobbel.tobbel.metainfo.xml
# Offline: the screenshots are named where they are published, not fetched here. Not even
# a pedantic remark: a clean entry says only that it is valid.
if ! validation="$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1)" ||
  grep -q '^[EWIP]: ' <<<"$validation"; then
  fail "appstreamcli validate: $validation"
fi
id="$(sed -n 's|^ *<id>\(.*\)</id>$|\1|p' "$metainfo")"
[ "$metainfo" = "share/metainfo/$id.metainfo.xml" ] || fail "the software centre entry $metainfo has the id '$id'"
[ "$(basename "$entry")" = "$id.desktop" ] || fail "the menu entry $entry is not named by the id '$id'"
# Screenshots only where they are published, and then each one that the build rendered.
published="$(sed -n 's/^TOBBEL_SCREENSHOT_URL:STRING=//p' "$build/CMakeCache.txt")"
shots="$(sed -n 's|^ *<image type="source"[^>]*>\(.*\)</image>$|\1|p' "$metainfo")"
if [ -z "$published" ]; then
  { [ -z "$shots" ] && ! grep -q '<screenshot' "$metainfo"; } || fail "screenshots named with nowhere to publish them: $shots"
else
  [ -n "$shots" ] || fail "no screenshots, though they are published under $published"
  for shot in $shots; do
    { [ "${shot%/*}" = "$published" ] && [ -f "$build/packaging/screenshots/${shot##*/}" ]; } ||
      fail "the screenshot $shot is not one rendered for $published"
  done
fi
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo" ||
  fail "the software centre entry does not name the menu entry $(basename "$entry")"
grep -q '<content_rating type="oars-1.1"/>' "$metainfo" || fail "the software centre entry has no content rating"
version="$(zcat share/doc/tobbel/changelog.gz | sed -n '1s/^tobbel (\([^)]*\)).*/\1/p')"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the software centre entry has no release $version"

for page in share/man/man6/tobbel.6.gz share/man/nl/man6/tobbel.6.gz share/doc/tobbel/changelog.gz; do
  gzip -t "$page" || fail "$page is not a gzip file"
done
for page in share/man/man6/tobbel.6.gz share/man/nl/man6/tobbel.6.gz; do
  warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "$page: $warnings"
done

[ "$failures" -eq 0 ]
