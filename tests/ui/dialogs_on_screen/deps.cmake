# On a display of its own, as the window layer's on-screen tests, with their X user.
set(WZ_TEST_ON_DISPLAY ON)
pkg_check_modules(XTEST REQUIRED IMPORTED_TARGET x11 xtst glib-2.0)
target_link_libraries(${name} PRIVATE PkgConfig::XTEST)
wz_plugin_beside(${name})
