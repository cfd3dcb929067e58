# What `cmake --install` puts where. The program folder holds the library with the stand-ins it
# loads from its own folder; the library writes its settings files (KDN_CL.INI, KDN_SYS.INI,
# Wz4SvCnf.ini) there too, so the folder is group-writable: the suite's users share its group.
# Headers, the CMake package and the pkg-config file go to the usual places.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(WZ_INSTALL_PROGRAMDIR "${CMAKE_INSTALL_LIBDIR}/wzeinfo" CACHE STRING
    "Program folder below the prefix: the library, its stand-ins and programs")

set_target_properties(wzeinfo PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
target_include_directories(wzeinfo INTERFACE $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/include>
                                             $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(DIRECTORY DESTINATION ${WZ_INSTALL_PROGRAMDIR}
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_WRITE GROUP_EXECUTE
                              WORLD_READ WORLD_EXECUTE)
install(TARGETS wzeinfo EXPORT wzeinfoTargets LIBRARY DESTINATION ${WZ_INSTALL_PROGRAMDIR})
install(TARGETS wz2dbupd LIBRARY DESTINATION ${WZ_INSTALL_PROGRAMDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/wzeinfo DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(WZ_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/wzeinfo)
install(EXPORT wzeinfoTargets NAMESPACE wzeinfo:: DESTINATION ${WZ_CMAKE_DIR})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/wzeinfoConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/wzeinfoConfig.cmake INSTALL_DESTINATION ${WZ_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/wzeinfoConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/wzeinfoConfig.cmake ${CMAKE_BINARY_DIR}/wzeinfoConfigVersion.cmake
        DESTINATION ${WZ_CMAKE_DIR})

configure_file(${CMAKE_SOURCE_DIR}/cmake/wzeinfo.pc.in ${CMAKE_BINARY_DIR}/wzeinfo.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/wzeinfo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
