add_dependencies(${name} wz2dbupd kdninfo vor3fldr vor3ss1 vornrv)
target_compile_definitions(${name} PRIVATE WZ_VORNRV="$<TARGET_FILE:vornrv>")
