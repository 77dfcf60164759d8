#!/usr/bin/env bash
# Installs what a purpose needs, if any of it is missing:
#   install-dependencies.sh play   building and playing the desktop game, nothing more
#   install-dependencies.sh web    building the web page (Debian's emscripten, about 1 GB,
#                                  and eSpeak NG and LAME for its voice)
#   install-dependencies.sh test   everything: both builds with their tests and benchmarks,
#                                  the window and browser tests (Xvfb, xdotool, chromium,
#                                  Firefox ESR, WebKitGTK's driver, PulseAudio for
#                                  Firefox's sound, playwright-core, puppeteer-core), lint
#                                  (clang's, ESLint, ShellCheck),
#                                  packaging, the bare-Debian check
set -euo pipefail
cd "$(dirname "$0")/.."
purpose="${1:?usage: install-dependencies.sh play|web|test}"

# What building the game (and its build-time tools) needs, for the desktop and the page.
build=(cmake g++ make libpng-dev hershey-fonts-data)
# The desktop game links SDL2 and Xlib; eSpeak NG's Dutch voice is loaded only when reading
# aloud is switched on; on Wayland the window's title bar comes from the libdecor plugin.
play=(libsdl2-dev libx11-dev libespeak-ng1 espeak-ng-data libdecor-0-plugin-1-cairo)
# The page's voice is rendered while it is built, by eSpeak NG, and compressed by LAME.
web=(emscripten nodejs esbuild libespeak-ng1 espeak-ng-data libmp3lame-dev)
test=(
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps libxtst-dev libxfixes-dev
  openbox icewm weston libgl1-mesa-dri x11-xkb-utils
  mutter kwin-x11 kwin-style-breeze dbus-daemon
  chromium firefox-esr webkit2gtk-driver pulseaudio
  clang-format clang-tidy shellcheck
  desktop-file-utils lintian dpkg-dev file appstream
  debootstrap
)

case "$purpose" in
  play) packages=("${build[@]}" "${play[@]}") ;;
  web) packages=("${build[@]}" "${web[@]}") ;;
  test) packages=("${build[@]}" "${play[@]}" "${web[@]}" "${test[@]}") ;;
  *)
    echo "install-dependencies.sh: no purpose '$purpose' (play, web or test)" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
# Some Node.js builds bring their own npm; Debian's comes as a package of its own.
if [ "$purpose" = test ] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' drivers, as the lock file pins them; they download no browser.
if [ "$purpose" = test ] && [ ! web/node_modules/.package-lock.json -nt web/package-lock.json ]; then
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
