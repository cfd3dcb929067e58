add_dependencies(${name} vor3fldr vor3fldr_broken)
target_compile_definitions(${name} PRIVATE WZ_VOR3FLDR="$<TARGET_FILE:vor3fldr>"
                                           WZ_VOR3FLDR_BROKEN="$<TARGET_FILE:vor3fldr_broken>")
