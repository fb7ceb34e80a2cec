# Helpers of the package tests, which run as `cmake -P` scripts: each step runs a command, shows
# its output only when it fails, and stops the test there.
cmake_policy(VERSION 3.25)

# Nothing that the tests start may read or write the developer's own stored values.
unset(ENV{NOXUserSettingPath})
unset(ENV{NOXDevelopmentStage})

# quorlan_step(WHAT COMMAND...): runs the command; a failure ends the test with WHAT.
function(quorlan_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(failed)
    message(FATAL_ERROR "${what} failed (${failed}):\n${out}${err}")
  endif()
endfunction()

# quorlan_install(BUILD_DIR PREFIX): installs the built project into a fresh prefix.
function(quorlan_install build_dir prefix)
  file(REMOVE_RECURSE ${prefix})
  quorlan_step("installing" ${CMAKE_COMMAND} --install ${build_dir} --prefix ${prefix})
endfunction()

# quorlan_expect_output(EXPECTED COMMAND...): runs the program and compares what it prints.
function(quorlan_expect_output expected)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE err
                  RESULT_VARIABLE failed)
  string(STRIP "${output}" output)
  if(failed OR NOT output STREQUAL expected)
    message(FATAL_ERROR "${ARGN} printed '${output}' (exit ${failed}), expected '${expected}'\n${err}")
  endif()
  message(STATUS "${output}")
endfunction()
