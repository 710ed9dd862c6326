# Installing ruvo like any desktop program, and its Debian package (CPack).
#
# bin/ruvo and the authoring tools; lib/ruvo/ruvo-window.so, the window front end;
# share/ruvo/games/gull-point/ the bundled game with its NAME (an installed ruvo plays it when
# given no game); the desktop entry, its icon (drawn at build time from the bundled game's
# title picture), the AppStream metadata, the manual page ruvo(6) (written at build time from
# the README's command line), the licence, the Debian copyright file and changelog. The build helpers (ruvo-icon, ruvo-man) are not installed.
#
# RUVO_MAINTAINER names who answers for the package; RUVO_HOMEPAGE is the project's web
# address, a placeholder until the project has one (the AppStream file says so beside it).
set(RUVO_MAINTAINER "ruvo maintainers <maintainers@ruvo.example.org>"
    CACHE STRING "The Debian package's maintainer: Name <address>")
set(RUVO_HOMEPAGE "https://ruvo.example.org/"
    CACHE STRING "The project's web address (a placeholder by default)")
set(RUVO_RELEASE_DATE 2026-12-20)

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
configure_file(${CMAKE_SOURCE_DIR}/data/copyright.in ${RUVO_DATA_OUT}/copyright @ONLY)
# The Debian changelog of a native package, compressed as Debian wants it (no name, no time).
execute_process(COMMAND date -u -R -d ${RUVO_RELEASE_DATE} OUTPUT_VARIABLE RUVO_CHANGELOG_DATE
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(WRITE ${RUVO_DATA_OUT}/changelog
     "ruvo (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${PROJECT_VERSION}.\n\n"
     " -- ${RUVO_MAINTAINER}  ${RUVO_CHANGELOG_DATE}\n")
add_custom_command(
  OUTPUT ${RUVO_DATA_OUT}/changelog.gz ${RUVO_DATA_OUT}/ruvo.6.gz
  COMMAND gzip -9nkf ${RUVO_DATA_OUT}/changelog ${RUVO_DATA_OUT}/ruvo.6
  DEPENDS ${RUVO_DATA_OUT}/changelog ${RUVO_DATA_OUT}/ruvo.6
  COMMENT "Compressing the manual page and the changelog"
  VERBATIM)
add_custom_target(ruvo_desktop_files ALL
                  DEPENDS ${RUVO_DATA_OUT}/ruvo.6.gz ${RUVO_DATA_OUT}/${RUVO_ID}.png)

install(TARGETS ruvo ruvo-dict ruvo-msg ruvo-pic ruvo-pack ruvo-check
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# games/ruvo, where Debian looks for a game's program, leads to bin/ruvo.
file(CREATE_LINK ../${CMAKE_INSTALL_BINDIR}/ruvo ${RUVO_DATA_OUT}/ruvo SYMBOLIC)
install(FILES ${RUVO_DATA_OUT}/ruvo DESTINATION games)
install(TARGETS ruvo_window LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/ruvo)
install(FILES ${RUVO_GAME_OUT}/DISK1.PIX ${RUVO_GAME_OUT}/DISK2.PIX ${RUVO_GAME_OUT}/RUVO0
              ${RUVO_GAME_OUT}/RUVO1 ${RUVO_GAME_OUT}/RUVO2 ${RUVO_GAME_OUT}/RUVO3
              ${RUVO_GAME_OUT}/RUVO4 ${RUVO_GAME_OUT}/NAME
        DESTINATION ${CMAKE_INSTALL_DATADIR}/ruvo/games/gull-point)
install(FILES ${CMAKE_SOURCE_DIR}/data/${RUVO_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${RUVO_DATA_OUT}/${RUVO_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES ${RUVO_DATA_OUT}/${RUVO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${RUVO_DATA_OUT}/ruvo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md
              ${RUVO_DATA_OUT}/copyright ${RUVO_DATA_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: its library dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ruvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${RUVO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RUVO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${RUVO_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plays illustrated MS-DOS text adventures")
# One string: a CMake list would put its ';' into the package's description; its lines are
# kept under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION "ruvo plays an illustrated text adventure written for MS-DOS,
in a window, in a terminal or headless, from a game's folder or its floppy
disk images. It comes with a game of its own, Gull Point Light, and the tools
to build new games.")
set(CPACK_STRIP_FILES ON)  # strip keeps the build id note
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
