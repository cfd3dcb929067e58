# On a display of its own, with the plug-in beside the program and the X test extension to type
# and click as a user.
set(WZ_TEST_ON_DISPLAY ON)
pkg_check_modules(XTEST REQUIRED IMPORTED_TARGET x11 xtst glib-2.0)
target_link_libraries(${name} PRIVATE PkgConfig::XTEST)
wz_plugin_beside(${name})
