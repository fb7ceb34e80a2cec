# cpp-httplib and nlohmann-json, for the web panel (remote/) and quorlan-vars --live (tools/),
# found once for both. cpp-httplib: a target httplib::httplib that the including project made,
# its CMake package (the Windows build's prefix has one), or Debian's pkg-config file.
# QUORLAN_HTTPLIB names the target found, and is empty without one; nlohmann-json is the target
# nlohmann_json::nlohmann_json when its CMake package is found. Global, for the tests, the fuzz
# target and the benchmark beside them.
if(NOT TARGET httplib::httplib)
  find_package(httplib CONFIG QUIET GLOBAL)
endif()
if(NOT TARGET httplib::httplib AND NOT CMAKE_CROSSCOMPILING)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(httplib QUIET IMPORTED_TARGET GLOBAL cpp-httplib)
  endif()
endif()
if(TARGET httplib::httplib)
  set(QUORLAN_HTTPLIB httplib::httplib)
elseif(TARGET PkgConfig::httplib)
  set(QUORLAN_HTTPLIB PkgConfig::httplib)
else()
  set(QUORLAN_HTTPLIB "")
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  find_package(nlohmann_json CONFIG QUIET GLOBAL)
endif()
