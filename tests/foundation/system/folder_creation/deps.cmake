add_dependencies(${name} vor3acl)
target_compile_definitions(${name} PRIVATE WZ_VOR3ACL="$<TARGET_FILE:vor3acl>" WZ_HLTAPI="$<TARGET_FILE:hltapi>")
add_dependencies(${name} hltapi)
