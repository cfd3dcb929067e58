# The stand-ins of the maker's other libraries and programs, with the suite preparer and the sample
# host, as an install component of their own ("standins") for trying the installed product: never in
# the product's install or package. `cmake --install BUILD --component standins --prefix P` puts them
# all into one folder, where the preparer finds them beside itself.
set(WZ_INSTALL_STANDINDIR "${CMAKE_INSTALL_LIBDIR}/wzeinfo-standins" CACHE STRING
    "Folder below the prefix for the stand-ins, the suite preparer and the sample host")
install(TARGETS kdninfo vor3fldr vor3ss1 vornrv LIBRARY DESTINATION ${WZ_INSTALL_STANDINDIR}
        COMPONENT standins EXCLUDE_FROM_ALL)
install(TARGETS wzsuite wzhost wzrouho wzkkenpo RUNTIME DESTINATION ${WZ_INSTALL_STANDINDIR}
        COMPONENT standins EXCLUDE_FROM_ALL)
