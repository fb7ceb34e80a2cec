#!/usr/bin/env bash
# Installs with apt-get the Debian packages that the named groups need and this machine lacks,
# and prints one line per group: what it installs, or that nothing was missing. Installing needs
# root, or a user who may use sudo; a machine that has everything needs neither.
#   scripts/setup.sh [GROUP...] [PACKAGE...]
#
#   build        g++, CMake, make, pugixml: the library, quorlan-vars, quorlan-demo
#   tests        GoogleTest, pkg-config, libfiu (fault injection), locales (and a de_DE.UTF-8
#                locale): the Linux suite
#   reliability  clang 14 and its sanitizer runtimes, valgrind, clang-format and clang-tidy 14:
#                sanitize.sh, valgrind.sh, fuzz.sh, format.sh, tidy.sh, and build-matrix.sh
#                and QUORLAN_PRESET=release-clang test.sh for the Clang preset
#   windows      MinGW-w64, Wine, GoogleTest's sources, dpkg-dev: the Windows suite under Wine
#   panel        Dear ImGui, GLFW, stb, Mesa, Xvfb, xdotool: the Dear ImGui panel, its window
#                demonstration and the test that runs it in a virtual display
#   remote       cpp-httplib and nlohmann-json: the web panel and `quorlan-vars --live`
#   browser      Chromium and Node.js with npm: the web panel's test in a real browser
#
# Other words are packages, installed as the group "extra". Without a group it installs what
# .ci/run needs: build, tests, panel, remote and browser, then reliability unless QUORLAN_RELIABILITY=0 and
# windows unless QUORLAN_WINDOWS=0. QUORLAN_PANEL=0 leaves the panel group out, whoever asks
# for it: the panel is built only when Dear ImGui is found.
set -euo pipefail

selected=()
extra=()
for word in "$@"; do
  case "$word" in
    build | tests | reliability | windows | panel | remote | browser) selected+=("$word") ;;
    *) extra+=("$word") ;;
  esac
done
if [ ${#selected[@]} -eq 0 ]; then
  selected=(build tests panel remote browser)
  [ "${QUORLAN_RELIABILITY:-1}" != 0 ] && selected+=(reliability)
  [ "${QUORLAN_WINDOWS:-1}" != 0 ] && selected+=(windows)
fi

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

wanted() { [[ " ${selected[*]} " == *" $1 "* ]]; }

updated=0
# group NAME PACKAGE...: installs the packages of the group that are missing, with one line.
group() {
  local name=$1 missing=() p
  shift
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: $name: nothing missing ($*)"
    return
  fi
  echo "setup: $name: installing ${missing[*]}"
  if [ $updated = 0 ]; then
    as_root apt-get update -qq
    updated=1
  fi
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# A locale with a decimal comma, so the tests can show that stored numbers ignore the host's
# locale. Without it that test only checks the C locale.
decimal_comma_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && [ -f /etc/locale.gen ]; then
    echo "setup: tests: generating the de_DE.UTF-8 locale"
    as_root sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    as_root locale-gen >/dev/null 2>&1 || true
  fi
}

wanted build && group build cmake g++ make libpugixml-dev
if wanted tests; then
  group tests libgtest-dev pkgconf fiu-utils libfiu-dev locales
  decimal_comma_locale
fi
wanted reliability && group reliability clang-14 libclang-rt-14-dev valgrind clang-format-14 \
  clang-tidy-14
wanted windows && group windows g++-mingw-w64-x86-64 wine64 googletest dpkg-dev
if wanted panel && [ "${QUORLAN_PANEL:-1}" != 0 ]; then
  group panel libimgui-dev libglfw3-dev libstb-dev pkg-config libgl1-mesa-dri xvfb xauth xdotool
fi
wanted remote && group remote libcpp-httplib-dev nlohmann-json3-dev
if wanted browser; then
  # A Node.js that brings its own npm is kept; Debian's needs its npm package beside it.
  if command -v npm >/dev/null; then group browser chromium; else group browser chromium nodejs npm; fi
fi
[ ${#extra[@]} -eq 0 ] || group extra "${extra[@]}"
