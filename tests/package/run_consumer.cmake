# Installs the built project into a fresh prefix, builds the consumer against that prefix alone
# and runs it. Called by CTest with BUILD_DIR, SOURCE_DIR, WORK_DIR and the generator's settings.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "install failed")
endif()
set(toolchain)
if(TOOLCHAIN_FILE)
  set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/package/consumer
                        -B ${WORK_DIR}/build -DCMAKE_PREFIX_PATH=${prefix} ${toolchain}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "configuring the consumer failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "building the consumer failed")
endif()
if(EMULATOR)
  # The DLLs lie in the prefix's bin folder, beside where Windows looks for them last.
  file(GLOB dlls ${prefix}/bin/*.dll)
  file(COPY ${dlls} DESTINATION ${WORK_DIR}/build)
endif()
execute_process(COMMAND ${EMULATOR} ${WORK_DIR}/build/consumer${EXE_SUFFIX}
                OUTPUT_VARIABLE output RESULT_VARIABLE failed)
string(STRIP "${output}" output)
if(failed OR NOT output STREQUAL "1 2 4 seen")
  message(FATAL_ERROR "the consumer printed '${output}' (exit ${failed}), expected '1 2 4 seen'")
endif()
message(STATUS "consumer: ${output}")
