# Installing the desktop game and packing it for Debian.
#
#   cmake --install build --prefix P     the program in P/bin, the game library in
#                                        P/lib/brindlewood, assets and Java sources under
#                                        P/share/brindlewood, the menu entry and icons under P/share
#   cd build && cpack -G DEB             brindlewood_<version>_<arch>.deb, dependencies computed
#                                        from the built files
include(GNUInstallDirs)

set(BW_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/brindlewood)
# The program finds the game library beside itself in the build folder and in the private library
# folder once installed; it finds its assets from its own location (see DesktopRunner).
set_target_properties(brindlewood PROPERTIES INSTALL_RPATH "$ORIGIN/../${BW_PRIVATE_LIBDIR}")

install(TARGETS brindlewood RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS brindlewood_lib LIBRARY DESTINATION ${BW_PRIVATE_LIBDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brindlewood/assets)
# The Java side of the app, for whoever builds the phone app from an installed copy.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/platform/android/java/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/brindlewood/java)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/brindlewood.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 32 48 64 128 256 512)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/icons/${size}x${size}/brindlewood.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/icons/brindlewood.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/assets/misc/fonts/LICENSE-DejaVu.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brindlewood)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlewood)
set(CPACK_PACKAGE_VENDOR "Veltrix Studio")
set(CPACK_PACKAGE_CONTACT "Veltrix Studio <games@veltrix.studio>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "story game: one day in a schoolgirl's life and her first date")
set(CPACK_PACKAGE_DESCRIPTION
    "Brindlewood tells one day in a schoolgirl's life and her first date in ten scripted\nmini-games: breakfast, dressing up, school, a face spa, make-up, hair styling, a lesson,\nwashing a car, shopping and the date itself.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debug information stays in the build folder; the package carries the game.
set(CPACK_STRIP_FILES ON)
# The game library is the package's own: dpkg-shlibdeps finds it where it was built.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
include(CPack)
