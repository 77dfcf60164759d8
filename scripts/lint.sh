#!/usr/bin/env bash
# Checks formatting and runs clang-tidy over the sources; needs configured default and web
# builds. The browser backend is read as emcc compiles it, for WebAssembly.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'tools/*.cpp' 'tools/*.h')
clang-format --dry-run --Werror "${sources[@]}"
mapfile -t units < <(git ls-files 'src/*.cpp' 'tools/*.cpp' ':!src/platform/browser/*' ':!src/shell/browser_main.cpp')
clang-tidy -p build/default --quiet "${units[@]}"
mapfile -t browserUnits < <(git ls-files 'src/platform/browser/*.cpp' 'src/shell/browser_main.cpp')
clang-tidy -p build/web --quiet --extra-arg=--target=wasm32-unknown-emscripten \
  --extra-arg=--sysroot=/usr/share/emscripten/cache/sysroot --extra-arg=-D__EMSCRIPTEN__ "${browserUnits[@]}"
echo "lint: clean"
