# Installs the built project into a fresh prefix and builds and runs the panel's consumers against
# it. Called by CTest with BUILD_DIR, SOURCE_DIR and WORK_DIR.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "install failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/panel/consumer
                        -B ${WORK_DIR}/build -DCMAKE_PREFIX_PATH=${prefix}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "configuring the consumer failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "building the consumer failed")
endif()
foreach(program linked compiled)
  execute_process(COMMAND ${WORK_DIR}/build/${program} OUTPUT_VARIABLE output
                  RESULT_VARIABLE failed)
  string(STRIP "${output}" output)
  if(failed OR NOT output STREQUAL "panel 3")
    message(FATAL_ERROR "${program} printed '${output}' (exit ${failed}), expected 'panel 3'")
  endif()
endforeach()
message(STATUS "both consumers ran")
