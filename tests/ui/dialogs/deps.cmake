add_dependencies(${name} vor3ss1)
target_compile_definitions(${name} PRIVATE WZ_VOR3SS1="$<TARGET_FILE:vor3ss1>")
