#!/usr/bin/env bash
# Checks formatting and runs clang-tidy over the sources, ESLint over the page's scripts
# and the browser tests, ShellCheck over the shell scripts; needs configured default and
# web builds and web/node_modules (npm ci in web/). The browser backend is read as emcc
# compiles it, for WebAssembly.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'tools/*.cpp' 'tools/*.h')
clang-format --dry-run --Werror "${sources[@]}"
mapfile -t units < <(git ls-files 'src/*.cpp' 'tools/*.cpp' ':!src/platform/browser/*' ':!src/shell/browser_main.cpp')
clang-tidy -p build/default --quiet "${units[@]}"
mapfile -t browserUnits < <(git ls-files 'src/platform/browser/*.cpp' 'src/shell/browser_main.cpp')
clang-tidy -p build/web --quiet --extra-arg=--target=wasm32-unknown-emscripten \
  --extra-arg=--sysroot=/usr/share/emscripten/cache/sysroot --extra-arg=-D__EMSCRIPTEN__ "${browserUnits[@]}"
mapfile -t scripts < <(git ls-files 'src/platform/browser/*.js' 'web/*.js' 'web/*.mjs' 'web/tests/*.mjs' 'web/bench/*.mjs')
web/node_modules/.bin/eslint --config web/eslint.config.js --max-warnings 0 "${scripts[@]}"
mapfile -t shellScripts < <(git ls-files 'scripts/*.sh' '.ci/run' 'tests/*.sh')
shellcheck "${shellScripts[@]}"
echo "lint: clean"
