add_dependencies(${name} wz2dbupd kdninfo vor3fldr)
# A process that searches its company's towns through the shared temporary folder.
add_executable(wz_town_search_probe ${CMAKE_CURRENT_LIST_DIR}/programs/town_search_probe.cpp)
target_link_libraries(wz_town_search_probe PRIVATE wzrecords)
add_dependencies(${name} wz_town_search_probe)
target_compile_definitions(${name} PRIVATE WZ_TOWN_SEARCH_PROBE="$<TARGET_FILE:wz_town_search_probe>")
