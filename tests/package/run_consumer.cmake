# Installs the built project into a fresh prefix, builds a project that knows Quorlan only as that
# installed package, runs its program and compares what it prints. Called by CTest with
# BUILD_DIR, PROJECT_DIR, PROGRAM, EXPECTED, WORK_DIR, the generator's settings and ARGUMENTS, the
# program's arguments separated by spaces.
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
quorlan_install(${BUILD_DIR} ${prefix})
set(toolchain)
if(TOOLCHAIN_FILE)
  set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
quorlan_step("configuring ${PROJECT_DIR}" ${CMAKE_COMMAND} -S ${PROJECT_DIR} -B ${WORK_DIR}/build
             -DCMAKE_PREFIX_PATH=${prefix} ${toolchain})
quorlan_step("building ${PROJECT_DIR}" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
if(EMULATOR)
  # The DLLs lie in the prefix's bin folder, beside where Windows looks for them last.
  file(GLOB dlls ${prefix}/bin/*.dll)
  file(COPY ${dlls} DESTINATION ${WORK_DIR}/build)
endif()
separate_arguments(arguments UNIX_COMMAND "${ARGUMENTS}")
quorlan_expect_output("${EXPECTED}" ${EMULATOR} ${WORK_DIR}/build/${PROGRAM}${EXE_SUFFIX}
                      ${arguments})
