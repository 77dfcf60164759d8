#!/usr/bin/env bash
# Plays the README's first command, and installs the Debian package, each on a bare Debian
# bookworm (debootstrap's minbase, entered with chroot) as a new machine has it:
#   1. a clone of this commit, `scripts/play.sh` with no display and standard input at its
#      end: it must install what it needs, build, print the Dutch no-display message and
#      end with 0;
#   2. `apt-get install ./tobbel_*.deb` without its recommendations, then `tobbel --version`
#      and the no-display path as a new user: the package's Depends must be enough.
# Each says how many packages it installed, their download size and how long it took.
# Needs root and debootstrap; the bare root is made once and kept as a tarball in
# /var/cache/tobbel-bare-debian.
#   bare-debian-check.sh <tobbel_*.deb>
set -euo pipefail
cd "$(dirname "$0")/.."
package="$(realpath "${1:?usage: bare-debian-check.sh <tobbel_*.deb>}")"
[ -f "$package" ] || { echo "bare-debian-check: no package $package" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "bare-debian-check: needs root (debootstrap, chroot, mount)" >&2; exit 2; }

suite=bookworm
cache=/var/cache/tobbel-bare-debian
message=$'\n   Voor dit programma heb je een VGA-kaart nodig in je computer.\n   Helaas kan Tobbel zo\'n kaart niet vinden.\n   Probeer het eens op een ander computer...\n\nDruk op ENTER om te stoppen'

# The machine's Debian mirror, as its apt sources name it.
mirror() {
  local uri
  uri="$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -m1 '/debian$' || true)"
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri="$(awk '$1 == "deb" && $3 == "'"$suite"'" { print $2; exit }' /etc/apt/sources.list)"
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}

# Removes a root, unless a mount is left under it: that would take the machine's /dev with it.
remove_root() {
  if findmnt -rn -o TARGET | grep -q "^$1\(/\|$\)"; then
    echo "bare-debian-check: $1 still has a mount under it; left in place" >&2
  else
    rm -rf "$1"
  fi
}

# The bare root's tarball, made on the first run; runs at the same time wait for it.
bare_tarball() {
  local tarball="$cache/$suite-minbase.tar"
  mkdir -p "$cache"
  (
    flock 9
    if [ ! -f "$tarball" ]; then
      local made
      made="$(mktemp -d "$cache/make.XXXXXX")"
      echo "Making a bare Debian $suite (debootstrap --variant=minbase) from $(mirror)" >&2
      debootstrap --variant=minbase "$suite" "$made/root" "$(mirror)" >"$made/debootstrap.log" 2>&1 ||
        { cat "$made/debootstrap.log" >&2; remove_root "$made"; exit 1; }
      tar -C "$made/root" -cf "$made/root.tar" .
      mv "$made/root.tar" "$tarball"
      remove_root "$made"
    fi
  ) 9>"$cache/lock"
  echo "$tarball"
}

roots=()
remove_roots() {
  local root mount
  for root in "${roots[@]}"; do
    for mount in proc dev sys; do
      if mountpoint -q "$root/$mount"; then
        umount -R -l "$root/$mount"
      fi
    done
    remove_root "$root"
  done
}
trap remove_roots EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A fresh bare root from the tarball in `root`, with the machine's name servers and apt
# sources, and /proc, /dev and /sys mounted. Not in a subshell: the trap must know it.
new_root() {
  local tarball="$1"
  root="$(mktemp -d /var/tmp/tobbel-bare.XXXXXX)"
  roots+=("$root")
  tar -C "$root" -xf "$tarball"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  rm -f "$root/etc/apt/sources.list"
  cp -r /etc/apt/sources.list.d/. "$root/etc/apt/sources.list.d/"
  if [ -f /etc/apt/sources.list ]; then
    cp /etc/apt/sources.list "$root/etc/apt/sources.list"
  fi
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount --rbind /sys "$root/sys"
}

# Runs a command in the root with only what a login gives: no display, no terminal input.
in_root() {
  local root="$1" user="$2" home="$3"
  shift 3
  chroot --userspec="$user:$user" "$root" /usr/bin/env -i \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games:/usr/sbin:/sbin HOME="$home" LANG=C.UTF-8 \
    "$@" </dev/null
}

# shellcheck disable=SC2016  # the format is dpkg-query's, not the shell's
installed_packages() { chroot "$1" dpkg-query -W -f='${binary:Package}\n' | sort; }

# What apt installed into the root since `before`, and what it downloaded for that.
report_installed() {
  local root="$1" before="$2" what="$3" seconds="$4" count bytes
  count="$(comm -13 "$before" <(installed_packages "$root") | wc -l)"
  bytes="$(find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')"
  echo "$what: $count packages installed, $((bytes / 1000000)) MB downloaded, ${seconds} s to the no-display message"
}

# A run's output (standard output and error together, in order) must end in the message, and
# say on the error output why there is no window; its exit code is 0.
check_no_display() {
  local what="$1" status="$2" log="$3" output
  output="$(cat "$log")"
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $what ended with $status" >&2
    return 1
  fi
  if [ "${output: -${#message}}" != "$message" ]; then
    echo "FAIL: $what did not end with the no-display message" >&2
    return 1
  fi
  if ! grep -q '^tobbel: cannot open a window: ' "$log"; then
    echo "FAIL: $what did not say why there is no window" >&2
    return 1
  fi
  echo "$what: without a display the message, exit 0 ($(grep -m1 '^tobbel: cannot open a window: ' "$log"))"
}

# Runs a command in the root (as `in_root` takes it: user, home, command) and checks that
# it ends in the no-display message; the report counts from the package list `before` and
# the time `start`.
expect_no_display() {
  local what="$1" before="$2" start="$3" log="$4" status=0
  shift 4
  in_root "$root" "$@" >"$log" 2>&1 || status=$?
  local seconds=$(($(date +%s) - start))
  cat "$log"
  echo
  if check_no_display "$what" "$status" "$log"; then
    report_installed "$root" "$before" "$what" "$seconds"
  else
    failures=$((failures + 1))
  fi
}

tarball="$(bare_tarball)"
failures=0

echo "== scripts/play.sh on a bare Debian $suite, in a clone of $(git rev-parse --short HEAD)"
new_root "$tarball"
commit="$(git rev-parse HEAD)"
git clone --quiet --no-hardlinks . "$root/root/tobbel"
git -C "$root/root/tobbel" checkout --quiet --detach "$commit"
installed_packages "$root" >"$root/before-play"
expect_no_display "scripts/play.sh" "$root/before-play" "$(date +%s)" "$root/play.log" \
  root /root bash -c 'cd ~/tobbel && scripts/play.sh'

echo "== apt-get install ./$(basename "$package") on a bare Debian $suite"
new_root "$tarball"
cp "$package" "$root/tmp/"
installed_packages "$root" >"$root/before-install"
start=$(date +%s)
if chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
  sh -c "apt-get update -qq && apt-get install -y -qq --no-install-recommends /tmp/$(basename "$package")" \
  </dev/null >"$root/install.log" 2>&1; then
  cat "$root/install.log"
  chroot "$root" useradd --create-home player
  version="$(in_root "$root" player /home/player tobbel --version)" || true
  echo "tobbel --version: $version"
  [ "$version" = "tobbel $(dpkg-deb -f "$package" Version)" ] ||
    { echo "FAIL: tobbel --version printed '$version'" >&2; failures=$((failures + 1)); }
  expect_no_display "the package" "$root/before-install" "$start" "$root/tobbel.log" player /home/player tobbel
else
  cat "$root/install.log" >&2
  echo "FAIL: the package does not install" >&2
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
