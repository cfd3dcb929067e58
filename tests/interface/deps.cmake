add_dependencies(${name} wz2dbupd kdninfo vor3fldr)
add_dependencies(${name} vorhelp koruba korusin wzrouho wzkkenpo)
target_compile_definitions(${name} PRIVATE WZ_INSTALL_PROGRAMDIR="${WZ_INSTALL_PROGRAMDIR}"
                                           WZ_INSTALL_LIBDIR="${CMAKE_INSTALL_LIBDIR}"
                                           WZ_CMAKE_COMMAND="${CMAKE_COMMAND}"
                                           WZ_CXX_COMPILER="${CMAKE_CXX_COMPILER}"
                                           WZ_HOST_CXX_FLAGS="${CMAKE_CXX_FLAGS}"
                                           WZ_HOST_LINKER_FLAGS="${CMAKE_EXE_LINKER_FLAGS}")
