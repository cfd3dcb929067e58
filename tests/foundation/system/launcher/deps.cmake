# A small program the launcher starts: it exits with a given code, sleeps, spins or records its
# arguments and working folder.
add_executable(wz_launch_probe ${CMAKE_CURRENT_LIST_DIR}/programs/launch_probe.cpp)
add_dependencies(${name} wz_launch_probe)
target_compile_definitions(${name} PRIVATE WZ_LAUNCH_PROBE="$<TARGET_FILE:wz_launch_probe>")
