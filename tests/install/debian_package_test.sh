#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks it as an archive would:
# its files with owners and permissions, dependencies found from the program (SDL2
# among them), the voice and the Wayland title bar it recommends, section games, the
# program hardened and stripped as Debian builds its packages, the one maintainer
# contact of the build everywhere a user reads one, and not a single remark from
# lintian, pedantic ones included.
#   debian_package_test.sh <cpack> <build folder>
set -euo pipefail
cpack="$1"
build="$2"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  exit 1
fi
packages=("$out"/*.deb)
if [ "${#packages[@]}" -ne 1 ] || [ ! -f "${packages[0]}" ]; then
  echo "FAIL: cpack made ${packages[*]}, not one package" >&2
  exit 1
fi
package="${packages[0]}"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expected_files="-rwxr-xr-x root/root ./usr/games/tobbel
-rw-r--r-- root/root ./usr/share/applications/io.github.tobbel.tobbel.desktop
-rw-r--r-- root/root ./usr/share/doc/tobbel/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/tobbel/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/tobbel.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/tobbel.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/tobbel.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/64x64/apps/tobbel.png
-rw-r--r-- root/root ./usr/share/lintian/overrides/tobbel
-rw-r--r-- root/root ./usr/share/man/man6/tobbel.6.gz
-rw-r--r-- root/root ./usr/share/man/nl/man6/tobbel.6.gz
-rw-r--r-- root/root ./usr/share/metainfo/io.github.tobbel.tobbel.metainfo.xml"
contents="$(dpkg-deb -c "$package")"
packed_files="$(awk '$1 !~ /^d/ { print $1, $2, $6 }' <<<"$contents" | LC_ALL=C sort -k3)"
if [ "$packed_files" != "$expected_files" ]; then
  fail "the package's files differ from the expected ones:
$(diff <(echo "$expected_files") <(echo "$packed_files") || true)"
fi
odd_folders="$(awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root")' <<<"$contents")"
[ -z "$odd_folders" ] || fail "folders not drwxr-xr-x root/root: $odd_folders"

depends="$(dpkg-deb -f "$package" Depends)"
echo "Depends: $depends"
grep -q 'libsdl2' <<<"$depends" || fail "Depends does not name the SDL2 library"
recommends="$(dpkg-deb -f "$package" Recommends)"
for voice in libespeak-ng1 espeak-ng-data; do
  grep -qw "$voice" <<<"$recommends" || fail "Recommends does not name $voice, which reading aloud needs"
done
grep -q 'libdecor-0-plugin-1-cairo' <<<"$recommends" || fail "Recommends does not name a title bar for Wayland"
section="$(dpkg-deb -f "$package" Section)"
[ "$section" = games ] || fail "Section is '$section', not games"

unpacked="$out/unpacked"
dpkg-deb -x "$package" "$unpacked"
program="$unpacked/usr/games/tobbel"
dynamic="$(readelf --dynamic --wide "$program")"
grep -q 'BIND_NOW' <<<"$dynamic" || fail "the program's relocations are not all made at its start (bindnow)"
readelf --program-headers --wide "$program" | grep -q 'GNU_RELRO' ||
  fail "the program has no part made read-only after its start (relro)"
imports="$(nm --dynamic --undefined-only "$program" | awk '{ print $2 }')"
grep -q '^__stack_chk_fail' <<<"$imports" || fail "the program is built without the stack protector"
grep -Eq '^__[a-z0-9_]+(_chk|_2)@' <<<"$imports" || fail "the program calls none of the C library's checked functions (fortify)"
sections="$(readelf --sections --wide "$program")"
for unneeded in .symtab .debug_info .comment '.note '; do
  ! grep -qF " $unneeded" <<<"$sections" || fail "the program keeps its $unneeded section"
done

# The maintainer the build was configured with, and no other address.
maintainer="$(sed -n 's/^TOBBEL_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")"
address="$(sed -n 's/.*<\(.*\)>$/\1/p' <<<"$maintainer")"
[ "$(dpkg-deb -f "$package" Maintainer)" = "$maintainer" ] || fail "Maintainer is '$(dpkg-deb -f "$package" Maintainer)', not '$maintainer'"
grep -qx "Upstream-Contact: $maintainer" "$unpacked/usr/share/doc/tobbel/copyright" ||
  fail "the copyright file's Upstream-Contact is not '$maintainer'"
zcat "$unpacked/usr/share/doc/tobbel/changelog.gz" | grep -q "^ -- $maintainer  " ||
  fail "the changelog is not signed by '$maintainer'"
grep -qx "  <update_contact>$address</update_contact>" \
  "$unpacked/usr/share/metainfo/io.github.tobbel.tobbel.metainfo.xml" ||
  fail "the software centre entry's update contact is not '$address'"
mkdir "$out/control"
dpkg-deb -e "$package" "$out/control"
others="$( (cat "$out/control/control" && find "$unpacked" -type f ! -name '*.png' ! -path '*/games/*' -exec zcat -f {} +) |
  grep -oE '[[:alnum:]._%+-]+@[[:alnum:].-]+\.[[:alpha:]]+' | sort -u | grep -vxF "$address" || true)"
[ -z "$others" ] || fail "the package names other addresses: $others"

# Not one remark from lintian at any level: where the package's overrides silence one, they say why.
remarks="$(lintian --pedantic --display-info --display-experimental "$package" 2>&1 |
  grep -v '^running with root privileges is not recommended!$' || true)"
[ -z "$remarks" ] || fail "lintian remarks:
$remarks"

[ "$failures" -eq 0 ]
