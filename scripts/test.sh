#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs every test.
#   scripts/test.sh            the default build, then the web page in chromium
#   scripts/test.sh sanitize   the AddressSanitizer + UndefinedBehaviorSanitizer build
#   scripts/test.sh tsan       the window, its voice, signals and endings under ThreadSanitizer
#   scripts/test.sh portable   the drawing, picture and quiz tests built without SSE2
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

scripts/install-dependencies.sh test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset"

if [ "$preset" = default ]; then
  cmake --preset web >/dev/null
  cmake --build --preset web -j"$(nproc)"
  ctest --preset web
fi
