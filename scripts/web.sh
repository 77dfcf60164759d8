#!/usr/bin/env bash
# Sets up what is missing, builds the web page and serves it on 127.0.0.1.
#   scripts/web.sh          on port 8000
#   scripts/web.sh PORT     on another port
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8000}"

scripts/install-dependencies.sh web
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)"
exec node web/serve.mjs build/web/site "$port"
