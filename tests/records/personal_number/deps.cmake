add_dependencies(${name} vornrv vornrv_partial hltapi wz2dbupd kdninfo vor3fldr)
target_compile_definitions(${name} PRIVATE WZ_VORNRV="$<TARGET_FILE:vornrv>"
                                           WZ_VORNRV_PARTIAL="$<TARGET_FILE:vornrv_partial>"
                                           WZ_HLTAPI="$<TARGET_FILE:hltapi>")
