add_dependencies(${name} vor3ss1 vor3acl)
target_compile_definitions(${name} PRIVATE WZ_VOR3SS1="$<TARGET_FILE:vor3ss1>" WZ_VOR3ACL="$<TARGET_FILE:vor3acl>")
