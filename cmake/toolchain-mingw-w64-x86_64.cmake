# Cross-builds for Windows x86-64 with Debian's MinGW-w64 and runs the built programs under Wine.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-x86_64.cmake \
#         -DCMAKE_PREFIX_PATH=<prefix of the cross-built dependencies>
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORLAN_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix variant: the win32 one has no std::thread, std::mutex or std::condition_variable.
set(CMAKE_C_COMPILER ${QUORLAN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORLAN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORLAN_MINGW_TRIPLE}-windres)

# The GCC runtime, libstdc++ and winpthread are linked into every program and DLL, so that each
# runs without runtime DLLs beside it, child processes and installed copies included.
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-static")
endforeach()

set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)

# Libraries and packages come from MinGW's own tree and from the prefixes given on the command
# line, never from the build machine; the tools that run during the build do come from it.
set(CMAKE_FIND_ROOT_PATH /usr/${QUORLAN_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config likewise: only the .pc files of MinGW's tree and of those prefixes, never the build
# machine's, whose cpp-httplib.pc names a Linux library built with OpenSSL.
set(quorlan_pkg_config_dirs /usr/${QUORLAN_MINGW_TRIPLE}/lib/pkgconfig)
foreach(quorlan_prefix IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND quorlan_pkg_config_dirs
    ${quorlan_prefix}/lib/pkgconfig ${quorlan_prefix}/share/pkgconfig)
endforeach()
string(REPLACE ";" ":" quorlan_pkg_config_dirs "${quorlan_pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${quorlan_pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
