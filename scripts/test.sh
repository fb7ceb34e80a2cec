#!/usr/bin/env bash
# Sets up, builds and runs every test of Quorlan: the Linux suite (setup groups build, tests and
# panel), then the Windows suite under Wine (group windows), which QUORLAN_WINDOWS=0 leaves out.
# The Linux suite is built in build/ with the preset QUORLAN_PRESET names (default: "default");
# QUORLAN_WERROR=ON makes warnings errors in both suites, as CI has them.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${QUORLAN_PRESET:-default}
groups=(build tests panel)
# CI's Clang preset needs Clang 14.
[ "$preset" = release-clang ] && groups+=(reliability)
bash scripts/setup.sh "${groups[@]}"
jobs=$(nproc)
# The preset names the options, since scripts/demo.sh configures the same build without the tests
# and the panel.
cmake --preset "$preset" -B build ${QUORLAN_WERROR:+"-DQUORLAN_WERROR=$QUORLAN_WERROR"}
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# The Windows x86-64 build, cross-compiled with MinGW-w64 and tested under Wine; QUORLAN_WINDOWS=0
# leaves it out.
if [ "${QUORLAN_WINDOWS:-1}" != 0 ]; then
  bash scripts/test-windows.sh
fi
