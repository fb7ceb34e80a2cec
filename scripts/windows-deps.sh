#!/usr/bin/env bash
# Cross-builds the test dependencies for Windows x86-64 into a prefix in the build tree:
# GoogleTest (without GoogleMock, which no test uses) from Debian's googletest sources, and
# pugixml and Dear ImGui, static, cpp-httplib and nlohmann-json, header-only, from Debian's source
# packages of the versions installed for the Linux build. Skips what is already built.
#   windows-deps.sh [PREFIX]        (default: build-windows/deps)
# QUORLAN_WINDOWS_JOBS caps the parallel jobs on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
prefix=$(realpath -m "${1:-build-windows/deps}")
work=$prefix/work
toolchain=$root/cmake/toolchain-mingw-w64-x86_64.cmake
jobs=${QUORLAN_WINDOWS_JOBS:-$(nproc)}

# cross_build SOURCE_DIR NAME CMAKE_OPTION...: configures, builds and installs into the prefix.
cross_build() {
  local source=$1 name=$2
  shift 2
  cmake -S "$source" -B "$work/$name-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    "$@" >"$work/$name-configure.log" || { cat "$work/$name-configure.log"; return 1; }
  cmake --build "$work/$name-build" -j "$jobs" >"$work/$name-build.log" ||
    { tail -50 "$work/$name-build.log"; return 1; }
  cmake --install "$work/$name-build" >/dev/null
}

build_googletest() {
  if [ -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then return; fi
  echo "windows-deps: building GoogleTest from /usr/src/googletest"
  cross_build /usr/src/googletest googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
}

# The deb-src entry lives in a private apt configuration, so the machine's own sources and package
# lists stay as they are. It names the mirror that the machine's entry for its release uses, a
# snapshot included; deb.debian.org when there is none.
debian_mirror() {
  local suite=$1 uri
  # deb822 files: the first URI of a stanza whose suites include the release itself.
  uri=$(awk -v suite="$suite" '
    function found() {
      if (match_ && uri_ != "") { print uri_; done_ = 1; exit }
      match_ = 0; uri_ = ""
    }
    FNR == 1 || /^[[:space:]]*$/ { found() }
    /^URIs:/ { uri_ = $2 }
    /^Suites:/ { for (i = 2; i <= NF; ++i) if ($i == suite) match_ = 1 }
    END { if (!done_) found() }' /etc/apt/sources.list.d/*.sources 2>/dev/null)
  # One-line entries: deb [options] URI SUITE COMPONENT...
  [ -n "$uri" ] || uri=$(awk -v suite="$suite" '$1 == "deb" {
      i = 2
      if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) ++i; ++i }
      if ($(i + 1) == suite) { print $i; exit }
    }' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null)
  echo "${uri:-http://deb.debian.org/debian}"
}

# fetch_source PACKAGE DEV_PACKAGE: unpacks Debian's source package of the version of DEV_PACKAGE
# installed for the Linux build into $work/PACKAGE-source, and sets `fetched` to its directory.
fetch_source() {
  local package=$1 dev=$2 apt=$work/apt suite version
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$work/$package-source"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  echo "deb-src [signed-by=$keyring] $(debian_mirror "$suite") $suite main" >"$apt/sources.list"
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  # apt's download user cannot enter a private directory that root made.
  [ "$(id -u)" = 0 ] && options+=(-o APT::Sandbox::User=root)
  apt-get "${options[@]}" -qq update
  # The source of the very version that the Linux build uses.
  version=$(dpkg-query -W -f='${source:Version}' "$dev" 2>/dev/null || true)
  rm -rf "$work/$package-source"/*
  (cd "$work/$package-source" &&
     apt-get "${options[@]}" -qq source "$package${version:+=$version}" >/dev/null)
  fetched=$(find "$work/$package-source" -mindepth 1 -maxdepth 1 -type d -name "$package-*" |
            head -1)
  [ -n "$fetched" ] || { echo "windows-deps: apt-get source $package unpacked nothing"; return 1; }
}

build_pugixml() {
  if [ -f "$prefix/lib/cmake/pugixml/pugixml-config.cmake" ]; then return; fi
  echo "windows-deps: building pugixml from Debian's source package"
  fetch_source pugixml libpugixml-dev
  cross_build "$fetched" pugixml -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF
}

# Dear ImGui's sources carry no build of their own: a small CMake project builds its core and
# imgui_stdlib, with its own copies of stb, into a package with the target imgui::imgui.
build_imgui() {
  if [ -f "$prefix/include/imgui/imgui_internal.h" ]; then return; fi
  echo "windows-deps: building Dear ImGui from Debian's source package"
  fetch_source imgui libimgui-dev
  mkdir -p "$work/imgui-project"
  cat >"$work/imgui-project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.16)
project(imgui CXX)
set(src "$fetched")
add_library(imgui STATIC \${src}/imgui.cpp \${src}/imgui_draw.cpp \${src}/imgui_tables.cpp
  \${src}/imgui_widgets.cpp \${src}/misc/cpp/imgui_stdlib.cpp)
target_include_directories(imgui PUBLIC
  "\$<BUILD_INTERFACE:\${src};\${src}/misc/cpp>" \$<INSTALL_INTERFACE:include/imgui>)
install(TARGETS imgui EXPORT imgui ARCHIVE DESTINATION lib)
file(GLOB headers \${src}/*.h)
install(FILES \${headers} \${src}/misc/cpp/imgui_stdlib.h DESTINATION include/imgui)
install(EXPORT imgui NAMESPACE imgui:: FILE imgui-config.cmake DESTINATION lib/cmake/imgui)
EOF
  cross_build "$work/imgui-project" imgui
}

# cpp-httplib header-only, as its own CMake project installs it: the package httplib with the
# target httplib::httplib, which brings ws2_32. Without OpenSSL, zlib and Brotli: the web panel
# serves plain HTTP and compresses nothing, and none of them is built for Windows here.
build_httplib() {
  if [ -f "$prefix/lib/cmake/httplib/httplibConfig.cmake" ]; then return; fi
  echo "windows-deps: installing cpp-httplib from Debian's source package"
  fetch_source cpp-httplib libcpp-httplib-dev
  cross_build "$fetched" httplib -DHTTPLIB_COMPILE=OFF -DHTTPLIB_USE_OPENSSL_IF_AVAILABLE=OFF \
    -DHTTPLIB_USE_ZLIB_IF_AVAILABLE=OFF -DHTTPLIB_USE_BROTLI_IF_AVAILABLE=OFF
}

# nlohmann-json is headers alone, the same for every system; installed from its sources all the
# same, since the cross build finds packages in the prefix and never among the build machine's
# own. Its package nlohmann_json gives nlohmann_json::nlohmann_json, and a pkg-config file.
build_nlohmann_json() {
  if [ -f "$prefix/share/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" ]; then return; fi
  echo "windows-deps: installing nlohmann-json from Debian's source package"
  fetch_source nlohmann-json3 nlohmann-json3-dev
  cross_build "$fetched" nlohmann-json -DJSON_BuildTests=OFF -DJSON_Install=ON
}

mkdir -p "$work"
build_googletest
build_pugixml
build_imgui
build_httplib
build_nlohmann_json
