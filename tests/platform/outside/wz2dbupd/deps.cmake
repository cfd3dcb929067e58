target_link_libraries(${name} PRIVATE wz2dbupd_core)
