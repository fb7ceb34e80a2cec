#!/usr/bin/env bash
# Sets up, builds and runs every test of Quorlan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# The Windows x86-64 build, cross-compiled with MinGW-w64 and tested under Wine; QUORLAN_WINDOWS=0
# leaves it out.
if [ "${QUORLAN_WINDOWS:-1}" != 0 ]; then
  bash scripts/test-windows.sh
fi
