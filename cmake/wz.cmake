# Sources are collected by folder so that a new unit needs no edit of a shared list.
function(wz_collect_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# A folder of the build that holds only links to the given source folders: a target that takes it
# as include directory reaches those folders' headers and no others.
function(wz_header_root root)
  foreach(dir IN LISTS ARGN)
    get_filename_component(parent ${root}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# A layer: the static library wz<name> of the sources below its folders. It sees its own headers
# and those of the layers it links (DEPS), nothing above it.
function(wz_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DIRS;DEPS")
  wz_collect_sources(sources ${arg_DIRS})
  add_library(wz${name} STATIC ${sources})
  wz_header_root(${CMAKE_BINARY_DIR}/layers/${name} ${arg_DIRS})
  target_include_directories(wz${name} PUBLIC ${CMAKE_BINARY_DIR}/layers/${name})
  target_link_libraries(wz${name} PUBLIC ${arg_DEPS})
endfunction()

# Every folder below `dir` with a CMakeLists.txt of its own becomes a subdirectory.
function(wz_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${dir}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# One test program per folder of *_test.cpp files under tests/ (tests/support excluded).
function(wz_add_test_directories root)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*_test.cpp)
  set(dirs)
  foreach(t IN LISTS tests)
    get_filename_component(d ${t} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d IN LISTS dirs)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/${root} ${d})
    string(REPLACE "/" "_" name "test_${rel}")
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE wztestsupport GTest::gtest_main)
    add_dependencies(${name} wzeinfo)
    # A folder's deps.cmake may set WZ_TEST_ON_DISPLAY: its program then runs whole on an X display
    # of its own (Xvfb, without a window manager) with the window layer on screen.
    set(WZ_TEST_ON_DISPLAY OFF)
    if(EXISTS ${d}/deps.cmake)
      include(${d}/deps.cmake)
    endif()
    if(WZ_TEST_ON_DISPLAY)
      wz_add_display_test(${name} $<TARGET_FILE:${name}>)
      set_property(TEST ${name} APPEND PROPERTY LABELS whole)
    else()
      # The window layer runs headless under test, whatever display the machine has.
      gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
                           ENVIRONMENT WZ_UI=headless)
      wz_add_whole_test(${name})
    endif()
  endforeach()
endfunction()

# The whole program as one process, as a developer runs it, beside its tests one per process. Only
# `ctest -C Whole` runs it (with the label "whole"; GTEST_SHUFFLE and GTEST_RANDOM_SEED in the
# environment set the order); a plain `ctest` runs each test in a process of its own. A whole
# program is the longest test of a parallel run, so it starts first (COST).
function(wz_add_whole_test name)
  add_test(NAME ${name}.whole COMMAND ${name} CONFIGURATIONS Whole)
  set_tests_properties(${name}.whole PROPERTIES LABELS whole COST 1000 TIMEOUT 3600 ENVIRONMENT WZ_UI=headless)
endfunction()

# A test that runs a command on a new Xvfb display through xvfb-run, with the window layer on
# screen (X11, the toolkit's own simple input method so that input is the same everywhere).
function(wz_add_display_test name)
  add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300
    ENVIRONMENT "WZ_UI=screen;GDK_BACKEND=x11;GTK_IM_MODULE=gtk-im-context-simple;NO_AT_BRIDGE=1")
endfunction()
