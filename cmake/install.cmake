# What `cmake --install` puts where (component "wzeinfo", the product): the program folder holds the
# library, its on-screen plug-in and the schema updater, which the library loads from its own folder.
# An installed library lies outside every suite and writes nothing beside itself (its settings go to
# the suite, see GetSettingsFolder), so the folder is an ordinary read-only one. Headers, the CMake
# package and the pkg-config file go to the usual places. The stand-ins are no part of it
# (cmake/standins.cmake).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(WZ_INSTALL_PROGRAMDIR "${CMAKE_INSTALL_LIBDIR}/wzeinfo" CACHE STRING
    "Program folder below the prefix: the library, its plug-in and the schema updater")

set_target_properties(wzeinfo PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
target_include_directories(wzeinfo INTERFACE $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/include>
                                             $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(TARGETS wzeinfo EXPORT wzeinfoTargets LIBRARY DESTINATION ${WZ_INSTALL_PROGRAMDIR} COMPONENT wzeinfo)
install(TARGETS wz2dbupd wzeinfo_gtk LIBRARY DESTINATION ${WZ_INSTALL_PROGRAMDIR} COMPONENT wzeinfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/wzeinfo DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT wzeinfo)

set(WZ_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/wzeinfo)
install(EXPORT wzeinfoTargets NAMESPACE wzeinfo:: DESTINATION ${WZ_CMAKE_DIR} COMPONENT wzeinfo)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/wzeinfoConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/wzeinfoConfig.cmake INSTALL_DESTINATION ${WZ_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/wzeinfoConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/wzeinfoConfig.cmake ${CMAKE_BINARY_DIR}/wzeinfoConfigVersion.cmake
        DESTINATION ${WZ_CMAKE_DIR} COMPONENT wzeinfo)

# The pkg-config file names the prefix installed into (`--prefix`, or /usr in the package), which is
# known only when the install runs.
set(AT "@")  # @AT@CMAKE_INSTALL_PREFIX@AT@ stays for the install's own configure_file
configure_file(${CMAKE_SOURCE_DIR}/cmake/wzeinfo.pc.in ${CMAKE_BINARY_DIR}/wzeinfo.pc.in @ONLY)
install(CODE "configure_file(${CMAKE_BINARY_DIR}/wzeinfo.pc.in \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/wzeinfo.pc\" @ONLY)
message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/wzeinfo.pc\")"
        COMPONENT wzeinfo)
