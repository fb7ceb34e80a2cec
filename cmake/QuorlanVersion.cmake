# The version that code sees: QuorlanVersion.h, generated from project(Quorlan VERSION ...) into
# the build tree and installed beside the public headers.
set(QUORLAN_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
configure_file(${PROJECT_SOURCE_DIR}/cmake/QuorlanVersion.h.in
  ${QUORLAN_GENERATED_INCLUDE_DIR}/QuorlanVersion.h @ONLY)
