target_link_libraries(${name} PRIVATE wz2dbupd_core)
add_dependencies(${name} wz2dbupd)
