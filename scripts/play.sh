#!/usr/bin/env bash
# Sets up what is missing, builds Tobbel alone (no tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh play
cmake --preset play >/dev/null
cmake --build --preset play -j"$(nproc)"
exec build/play/src/shell/tobbel
