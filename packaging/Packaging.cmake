# Installing the desktop game and packing it for Debian.
#
#   cmake --install build --prefix P     the program in P/games, the game library in
#                                        P/lib/games/brindlewood, assets and Java sources under
#                                        P/share/brindlewood, the menu entry, icons, AppStream
#                                        metadata and manual page under P/share
#   cd build && cpack -G DEB             brindlewood_<version>_<arch>.deb, dependencies computed
#                                        from the built files
include(GNUInstallDirs)

# Games live in their own folders, as the file system hierarchy has it; a private library folder
# below lib/games needs no ldconfig run (nothing else links against it).
set(BW_GAMES_BINDIR games)
set(BW_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/games/brindlewood)
# The program finds the game library beside itself in the build folder and in the private library
# folder once installed; it finds its assets from its own location (see DesktopMain).
set_target_properties(brindlewood PROPERTIES INSTALL_RPATH "$ORIGIN/../${BW_PRIVATE_LIBDIR}")

# Made from the sources at build time: the Debian changelog and the manual page, compressed as
# Debian wants them (gzip -9n: no name, no time stamp), and the AppStream metadata.
set(BW_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${BW_PACKAGING_OUT}/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/brindlewood.6.in ${BW_PACKAGING_OUT}/brindlewood.6
               @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/com.veltrix.brindlewood.metainfo.xml.in
               ${BW_PACKAGING_OUT}/com.veltrix.brindlewood.metainfo.xml @ONLY)
find_program(BW_GZIP gzip REQUIRED)
foreach(doc changelog brindlewood.6)
  add_custom_command(OUTPUT ${BW_PACKAGING_OUT}/${doc}.gz
    COMMAND ${BW_GZIP} -9n -c ${BW_PACKAGING_OUT}/${doc} > ${BW_PACKAGING_OUT}/${doc}.gz
    DEPENDS ${BW_PACKAGING_OUT}/${doc})
endforeach()
add_custom_target(bw_packaging_docs ALL
  DEPENDS ${BW_PACKAGING_OUT}/changelog.gz ${BW_PACKAGING_OUT}/brindlewood.6.gz)

install(TARGETS brindlewood RUNTIME DESTINATION ${BW_GAMES_BINDIR})
install(TARGETS brindlewood_lib LIBRARY DESTINATION ${BW_PRIVATE_LIBDIR})
# The fonts come from the system (fonts-dejavu-core); the source tree's copies are for the phone
# and for runs from the build folder.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brindlewood/assets
        REGEX "/misc/fonts$" EXCLUDE)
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
install(FILES ${BW_PACKAGING_OUT}/com.veltrix.brindlewood.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${BW_PACKAGING_OUT}/brindlewood.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright ${BW_PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brindlewood)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlewood)
set(CPACK_PACKAGE_VENDOR "Veltrix Studio")
set(CPACK_PACKAGE_CONTACT "Veltrix Studio <games@veltrix.studio>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "story game: one day in a schoolgirl's life and her first date")
set(CPACK_PACKAGE_DESCRIPTION
    "Brindlewood tells one day in a schoolgirl's life and her first date in ten\nscripted mini-games: breakfast, dressing up, school, a face spa, make-up, hair\nstyling, a lesson, washing a car, shopping and the date itself.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries' dependencies are added to these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Debug information stays in the build folder; the package carries the game.
set(CPACK_STRIP_FILES ON)
# The game library is the package's own: dpkg-shlibdeps finds it where it was built.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
include(CPack)
