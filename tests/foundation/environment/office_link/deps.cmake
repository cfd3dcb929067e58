add_dependencies(${name} hltapi vor3fldr)
target_compile_definitions(${name} PRIVATE WZ_HLTAPI="$<TARGET_FILE:hltapi>"
                                           WZ_VOR3FLDR="$<TARGET_FILE:vor3fldr>")
