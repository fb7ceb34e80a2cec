# Checks that the README shows the panel's integration example as the file that CI compiles has
# it, from its first #include on. Called by CTest with README and EXAMPLE.
file(READ ${EXAMPLE} example)
string(FIND "${example}" "#include" start)
string(SUBSTRING "${example}" ${start} -1 example)
file(READ ${README} readme)
string(FIND "${readme}" "${example}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "README.md does not show ${EXAMPLE} as it is")
endif()
