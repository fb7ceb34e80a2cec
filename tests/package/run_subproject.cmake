# Builds the host project with Quorlan inside it (USE: add_subdirectory or FetchContent), runs its
# program, and checks that Quorlan kept to itself: its options default to OFF under a host, so
# neither its tests, tools and examples are built nor anything of it is installed. Called by
# CTest with SOURCE_DIR, USE, EXPECTED and WORK_DIR.
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
set(build ${WORK_DIR}/build)
quorlan_step("configuring the host" ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/subproject
             -B ${build} -DQUORLAN_USE=${USE} -DQUORLAN_SOURCE_DIR=${SOURCE_DIR})
file(STRINGS ${build}/CMakeCache.txt options REGEX "^QUORLAN_[A-Z]+:BOOL=")
foreach(option TESTS TOOLS EXAMPLES PANEL WERROR INSTALL)
  if(NOT "QUORLAN_${option}:BOOL=OFF" IN_LIST options)
    message(FATAL_ERROR "QUORLAN_${option} is not OFF under the host: ${options}")
  endif()
endforeach()
quorlan_step("building the host" ${CMAKE_COMMAND} --build ${build} -j 2)
file(GLOB_RECURSE built_programs ${build}/quorlan-vars ${build}/quorlan-demo ${build}/*_test)
if(built_programs)
  message(FATAL_ERROR "the host built Quorlan's own programs: ${built_programs}")
endif()
quorlan_expect_output("${EXPECTED}" ${build}/host)

set(prefix ${WORK_DIR}/prefix)
quorlan_step("installing the host" ${CMAKE_COMMAND} --install ${build} --prefix ${prefix})
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
if(NOT installed STREQUAL "bin/host")
  message(FATAL_ERROR "the host's install holds more than its program: ${installed}")
endif()
