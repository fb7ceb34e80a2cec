# Runs quorlan-panel-demo --help and checks that it and the README name every option that the
# program parses, each with a few words on what it does. The options are read from the program's
# source, so a new one that is not described fails here.
#   cmake -DDEMO=... -DSOURCE=quorlan_panel_demo.cpp -DREADME=README.md -P check_help.cmake
execute_process(COMMAND ${DEMO} --help RESULT_VARIABLE status OUTPUT_VARIABLE help
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--help ended with ${status}: ${errors}")
endif()
file(READ ${SOURCE} source)
string(REGEX MATCHALL "strcmp\\(argv\\[[a-z0-9 +]+\\], \"--[a-z-]+\"\\)" parsed "${source}")
if(NOT parsed)
  message(FATAL_ERROR "no options found in ${SOURCE}")
endif()
file(READ ${README} readme)
string(FIND "${readme}" "`quorlan-panel-demo`" demo_section)
string(SUBSTRING "${readme}" ${demo_section} -1 readme)
foreach(call IN LISTS parsed)
  string(REGEX REPLACE ".*\"(--[a-z-]+)\".*" "\\1" option "${call}")
  if(NOT help MATCHES "\n  ${option}( [A-Z]+)? +[a-z]+ [^\n]+")
    message(FATAL_ERROR "--help does not say what ${option} does:\n${help}")
  endif()
  if(NOT readme MATCHES "`${option}[` ]")
    message(FATAL_ERROR "the README's section on quorlan-panel-demo does not name ${option}")
  endif()
endforeach()
