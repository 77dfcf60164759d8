#!/usr/bin/env bash
# Checks formatting and runs clang-tidy over the sources; needs a configured default build.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'tools/*.cpp')
clang-format --dry-run --Werror "${sources[@]}"
mapfile -t units < <(git ls-files 'src/*.cpp' 'tools/*.cpp')
clang-tidy -p build/default --quiet "${units[@]}"
echo "lint: clean"
