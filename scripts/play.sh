#!/usr/bin/env bash
# Sets up what is missing, builds Tobbel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-dependencies.sh play
cmake --preset default >/dev/null
cmake --build --preset default --target tobbel -j"$(nproc)"
exec build/default/src/shell/tobbel
