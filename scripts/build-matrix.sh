#!/usr/bin/env bash
# Builds the whole tree (library, tests, tools, panel, demonstration) in each named preset of
# CMakePresets.json and runs its test suite there, then prints the time each took. Without a name
# it builds CI's three, each with warnings as errors: release-gcc, release-clang (Clang 14) and
# debug (GCC).
#   scripts/build-matrix.sh [PRESET...]
set -euo pipefail
cd "$(dirname "$0")/.."
# reliability: Clang 14.
bash scripts/setup.sh build tests panel remote browser reliability
presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(release-gcc release-clang debug)
jobs=$(nproc)
summary=()
for preset in "${presets[@]}"; do
  start=$SECONDS
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  built=$SECONDS
  ctest --preset "$preset" -j "$jobs"
  summary+=("$preset: build $((built - start)) s, tests $((SECONDS - built)) s")
done
printf 'build-matrix.sh: %s\n' "${summary[@]}"
