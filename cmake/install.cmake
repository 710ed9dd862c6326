# Installing ruvo like any desktop program, and its Debian package (CPack).
#
# bin/ruvo and the tools; share/ruvo/games/gull-point/ the bundled game (an installed ruvo
# plays it when given no game); the desktop entry, its icon (drawn at build time from the
# bundled game's title picture), the AppStream metadata, the manual page ruvo(6) (written
# at build time from the README's command line) and the licence.

set(RUVO_DATA_OUT ${CMAKE_BINARY_DIR}/data)
file(MAKE_DIRECTORY ${RUVO_DATA_OUT})
set(RUVO_ID org.ruvo.Ruvo)
set(RUVO_GAME_OUT ${CMAKE_BINARY_DIR}/games/demo)

add_custom_command(
  OUTPUT ${RUVO_DATA_OUT}/ruvo.6
  COMMAND ruvo-man ${CMAKE_SOURCE_DIR}/README.md ${PROJECT_VERSION} -o ${RUVO_DATA_OUT}/ruvo.6
  DEPENDS ruvo-man ${CMAKE_SOURCE_DIR}/README.md
  COMMENT "Writing the manual page ruvo(6) from the README"
  VERBATIM)
add_custom_command(
  OUTPUT ${RUVO_DATA_OUT}/${RUVO_ID}.png
  COMMAND ruvo-icon ${RUVO_GAME_OUT}/demo_game.work/title.rec ${RUVO_DATA_OUT}/${RUVO_ID}.png
          128 450 10 230
  DEPENDS ruvo-icon demo_game
  COMMENT "Drawing the icon from the bundled game's title picture"
  VERBATIM)
configure_file(${CMAKE_SOURCE_DIR}/data/${RUVO_ID}.metainfo.xml.in
               ${RUVO_DATA_OUT}/${RUVO_ID}.metainfo.xml @ONLY)
add_custom_target(ruvo_desktop_files ALL
                  DEPENDS ${RUVO_DATA_OUT}/ruvo.6 ${RUVO_DATA_OUT}/${RUVO_ID}.png)

install(TARGETS ruvo ruvo-dict ruvo-msg ruvo-pic ruvo-pack ruvo-check ruvo-icon
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${RUVO_GAME_OUT}/DISK1.PIX ${RUVO_GAME_OUT}/DISK2.PIX ${RUVO_GAME_OUT}/RUVO0
              ${RUVO_GAME_OUT}/RUVO1 ${RUVO_GAME_OUT}/RUVO2 ${RUVO_GAME_OUT}/RUVO3
              ${RUVO_GAME_OUT}/RUVO4
        DESTINATION ${CMAKE_INSTALL_DATADIR}/ruvo/games/gull-point)
install(FILES ${CMAKE_SOURCE_DIR}/data/${RUVO_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RUVO_DATA_OUT}/${RUVO_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES ${RUVO_DATA_OUT}/${RUVO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${RUVO_DATA_OUT}/ruvo.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: its library dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ruvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "the ruvo authors <ruvo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plays illustrated MS-DOS text adventures")
set(CPACK_PACKAGE_DESCRIPTION
    "ruvo plays an illustrated text adventure written for MS-DOS, in a window or headless, "
    "from a game's folder or its floppy disk images. It comes with a game of its own, "
    "Gull Point Light, and the tools to build new games.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
