#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Tobbel need, if any
# are missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libpng-dev hershey-fonts-data
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps libx11-dev libxtst-dev
  libdecor-0-plugin-1-cairo openbox icewm weston libgl1-mesa-dri x11-xkb-utils
  clang-format clang-tidy
  desktop-file-utils lintian dpkg-dev file appstream
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
