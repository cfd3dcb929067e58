add_dependencies(${name} wz2dbupd kdninfo vor3fldr vornrv)
target_compile_definitions(${name} PRIVATE WZ_VORNRV="$<TARGET_FILE:vornrv>")
