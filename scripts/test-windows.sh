#!/usr/bin/env bash
# Cross-builds Quorlan for Windows x86-64 with MinGW-w64 and runs the whole test suite under
# Wine, in build-windows (QUORLAN_WINDOWS_BUILD to change it). QUORLAN_WERROR=ON makes warnings
# errors, as CI has them; QUORLAN_WINDOWS_JOBS caps the parallel jobs on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
# remote: the Linux packages of cpp-httplib and nlohmann-json name the versions built for Windows.
bash scripts/setup.sh build windows remote
build=$(realpath -m "${QUORLAN_WINDOWS_BUILD:-build-windows}")
jobs=${QUORLAN_WINDOWS_JOBS:-$(nproc)}
export QUORLAN_WINDOWS_JOBS=$jobs
wine=/usr/lib/wine/wine64

bash scripts/windows-deps.sh "$build/deps"

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$build/deps" \
  -DQUORLAN_WERROR="${QUORLAN_WERROR:-OFF}"
cmake --build "$build" -j "$jobs"

# A Wine prefix of its own, made once; without Mono and Gecko, which console programs do not
# need and whose installers would ask on a display.
export WINEPREFIX=$build/wine-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  "$wine" wineboot -i >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
fi

status=0
# Wine maps its shared data at fixed addresses; with address space randomisation a program now
# and then fails to start ("failed to map the shared user data"), so the suite runs without it.
setarch "$(uname -m)" -R ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?
# The server lingers a few seconds after the last program; wait for it so nothing outlives us.
/usr/lib/wine/wineserver -w
exit $status
