# `cpack -G DEB` in the build folder: the product's Debian package, the install component "wzeinfo"
# alone below /usr. Its Depends are what dpkg-shlibdeps finds for the library and the schema
# updater, with the embedded engine (which the client library loads by path) and the fonts of the
# window layer; the on-screen plug-in's GTK is only recommended, since the library runs headless
# without it.
set(CPACK_PACKAGE_NAME wzeinfo)
set(CPACK_PACKAGE_CONTACT "WZEINFO maintainers <wzeinfo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Shared data layer of a payroll and personnel suite")
set(CPACK_PACKAGE_DESCRIPTION "The library that the suite's host programs load to reach a client company's
embedded Firebird database, with its on-screen plug-in, the schema updater, the public headers and
the CMake and pkg-config files for building hosts.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};wzeinfo;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The debugging information stays in the build; the package carries the stripped files.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(WZ_PACKAGE_DEPENDS "firebird3.0-server-core, fonts-ipafont-gothic, fonts-ipafont-mincho")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package_depends.cmake)
configure_file(${CMAKE_SOURCE_DIR}/cmake/package_depends.cmake.in ${CMAKE_BINARY_DIR}/package_depends.cmake.in @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/package_depends.cmake INPUT ${CMAKE_BINARY_DIR}/package_depends.cmake.in)
include(CPack)
