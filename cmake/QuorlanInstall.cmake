# Installs the headers, the two shared libraries, a CMake package and a pkg-config file, so that
# another project writes find_package(Quorlan) and links Quorlan::Quorlan, which brings the
# framework along, or asks `pkg-config --cflags --libs quorlan`.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QUORLAN_INCLUDE_DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quorlan)
set(QUORLAN_CMAKE_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Quorlan)

# The headers come with their targets' file sets: every header in public/, the generated version
# header and the framework's interface.
install(TARGETS Quorlan NOXFramework EXPORT QuorlanTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${QUORLAN_INCLUDE_DESTINATION})

install(EXPORT QuorlanTargets NAMESPACE Quorlan:: DESTINATION ${QUORLAN_CMAKE_DESTINATION})
configure_package_config_file(cmake/QuorlanConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QuorlanConfig.cmake INSTALL_DESTINATION ${QUORLAN_CMAKE_DESTINATION})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QuorlanConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QuorlanConfig.cmake
  ${PROJECT_BINARY_DIR}/QuorlanConfigVersion.cmake DESTINATION ${QUORLAN_CMAKE_DESTINATION})

# The .pc file finds the prefix relative to itself, so an installed tree may be moved.
set(QUORLAN_PKGCONFIG_DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH QUORLAN_PKGCONFIG_TO_PREFIX /prefix/${QUORLAN_PKGCONFIG_DESTINATION} /prefix)
string(REGEX REPLACE "/$" "" QUORLAN_PKGCONFIG_TO_PREFIX ${QUORLAN_PKGCONFIG_TO_PREFIX})
configure_file(cmake/quorlan.pc.in ${PROJECT_BINARY_DIR}/quorlan.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quorlan.pc DESTINATION ${QUORLAN_PKGCONFIG_DESTINATION})

install(FILES LICENSE CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
