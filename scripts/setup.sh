#!/usr/bin/env bash
# Installs the Debian packages that building and testing Quorlan needs and that this machine
# lacks, and the packages named as arguments. Run as root, or as a user who may use sudo.
#   scripts/setup.sh [PACKAGE...]
set -euo pipefail

packages=(cmake g++ make libgtest-dev libgmock-dev libpugixml-dev locales "$@")
# The sanitizer, valgrind and fuzz runs.
[ "${QUORLAN_RELIABILITY:-1}" != 0 ] && packages+=(clang-14 libclang-rt-14-dev valgrind)
# Fault injection into the library and quorlan-vars (libfiu), part of the test suite.
packages+=(fiu-utils libfiu-dev)
[ "${QUORLAN_WINDOWS:-1}" != 0 ] && packages+=(g++-mingw-w64-x86-64 wine64 googletest dpkg-dev)
# The Dear ImGui panel, its window demonstration and the test that runs it in a virtual display.
[ "${QUORLAN_PANEL:-1}" != 0 ] && packages+=(libimgui-dev libglfw3-dev libstb-dev pkg-config
  libgl1-mesa-dri xvfb xauth xdotool)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# A locale with a decimal comma, so the tests can show that stored numbers ignore the host's
# locale. Without it that test only checks the C locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if [ -f /etc/locale.gen ]; then
    as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    as_root locale-gen >/dev/null 2>&1 || true
  fi
fi
