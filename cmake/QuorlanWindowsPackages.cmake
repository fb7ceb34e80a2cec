# Included after project(Quorlan) by the Windows cross build (scripts/test-windows.sh): the
# packages of the cross-built prefix that the components take as targets made beforehand. Global,
# so that the tests beside the web panel link cpp-httplib's target too.
find_package(httplib CONFIG QUIET GLOBAL)
