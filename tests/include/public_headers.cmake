# Each public header compiles on its own with nothing but the public include folder, as a host
# that includes only that header builds it.
file(GLOB WZ_PUBLIC_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/include/wzeinfo/*.h)
foreach(header IN LISTS WZ_PUBLIC_HEADERS)
  get_filename_component(name ${header} NAME_WE)
  set(probe ${CMAKE_BINARY_DIR}/public_headers/${name}.cpp)
  file(CONFIGURE OUTPUT ${probe} CONTENT "#include \"wzeinfo/${name}.h\"\n")
  add_test(NAME PublicHeaders.${name}CompilesAlone
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -Wall -Wextra -Werror
                   -I${CMAKE_SOURCE_DIR}/include ${probe})
endforeach()
