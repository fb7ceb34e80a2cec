# Installs the built project into a fresh prefix and builds the one-file consumer with nothing but
# what `pkg-config --cflags --libs quorlan` gives, then runs it. Called by CTest with BUILD_DIR,
# SOURCE, COMPILER, PKG_CONFIG, EXPECTED and WORK_DIR.
include(${CMAKE_CURRENT_LIST_DIR}/PackageTest.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
quorlan_install(${BUILD_DIR} ${prefix})
# Moved after installing: the .pc file must find its prefix relative to itself.
file(RENAME ${prefix} ${WORK_DIR}/moved)
set(prefix ${WORK_DIR}/moved)
file(GLOB_RECURSE pc_files ${prefix}/quorlan.pc)
list(LENGTH pc_files count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one installed quorlan.pc, found '${pc_files}'")
endif()
get_filename_component(pc_dir ${pc_files} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs quorlan OUTPUT_VARIABLE flags
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "pkg-config --cflags --libs quorlan failed")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
# As make would: CXXFLAGS and LDFLAGS from the environment (the sanitizer run sets them).
separate_arguments(environment_flags UNIX_COMMAND "$ENV{CXXFLAGS} $ENV{LDFLAGS}")
quorlan_step("compiling with ${flags}" ${COMPILER} -std=c++17 ${environment_flags} ${SOURCE}
             ${flags} -o ${WORK_DIR}/consumer)
execute_process(COMMAND ${PKG_CONFIG} --variable=libdir quorlan OUTPUT_VARIABLE libdir
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(ENV{LD_LIBRARY_PATH} ${libdir})
quorlan_expect_output("${EXPECTED}" ${EMULATOR} ${WORK_DIR}/consumer)
