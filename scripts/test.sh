#!/usr/bin/env bash
# Sets up, builds and runs every test of Quorlan: the Linux suite (setup groups build, tests and
# panel), then the Windows suite under Wine (group windows), which QUORLAN_WINDOWS=0 leaves out.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build tests panel
jobs=$(nproc)
# The preset names the options, since scripts/demo.sh configures the same build without the tests
# and the panel.
cmake --preset default
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# The Windows x86-64 build, cross-compiled with MinGW-w64 and tested under Wine; QUORLAN_WINDOWS=0
# leaves it out.
if [ "${QUORLAN_WINDOWS:-1}" != 0 ]; then
  bash scripts/test-windows.sh
fi
