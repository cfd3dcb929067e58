add_dependencies(${name} wz2dbupd kdninfo vor3fldr)
add_dependencies(${name} vorhelp koruba korusin wzrouho wzkkenpo)
target_compile_definitions(${name} PRIVATE WZ_INSTALL_PROGRAMDIR="${WZ_INSTALL_PROGRAMDIR}"
                                           WZ_INSTALL_LIBDIR="${CMAKE_INSTALL_LIBDIR}"
                                           WZ_CMAKE_COMMAND="${CMAKE_COMMAND}"
                                           WZ_CXX_COMPILER="${CMAKE_CXX_COMPILER}"
                                           WZ_HOST_CXX_FLAGS="${CMAKE_CXX_FLAGS}"
                                           WZ_HOST_LINKER_FLAGS="${CMAKE_EXE_LINKER_FLAGS}")
# A host that makes one call with one NULL argument, so that a crash ends it and not the test.
add_executable(wz_null_argument_probe ${CMAKE_CURRENT_LIST_DIR}/programs/null_argument_probe.cpp)
target_link_libraries(wz_null_argument_probe PRIVATE wzinterface ${CMAKE_DL_LIBS})
add_dependencies(${name} wz_null_argument_probe vornrv)
target_compile_definitions(${name} PRIVATE WZ_NULL_ARGUMENT_PROBE="$<TARGET_FILE:wz_null_argument_probe>"
                                           WZ_VORNRV="$<TARGET_FILE:vornrv>")
