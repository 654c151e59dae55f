# The Debian package: in a build made with -DHLTAVEC_PACKAGE=ON, cpack -G DEB.
#
# The program goes to /usr/games and its data, read-only, to
# /usr/share/games/hltavec; each player's table and saves live in
# $XDG_DATA_HOME/hltavec (app/GameFolders.cpp), so nothing here is writable.

set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Two packages, hltavec (component "game") and hltavec-server
# (cmake/ServerPackage.cmake); what names no component is the game's.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)
set(HLTAVEC_PACKAGE_DATA share/games/hltavec)
target_compile_definitions(hltavec_folders PRIVATE
  HLTAVEC_SYSTEM_DATA_DIR="${CPACK_PACKAGING_INSTALL_PREFIX}/${HLTAVEC_PACKAGE_DATA}")

install(TARGETS hltavec RUNTIME DESTINATION games)
install(DIRECTORY ${HLTAVEC_DATA}/images ${HLTAVEC_DATA}/maps ${HLTAVEC_DATA}/sounds
        DESTINATION ${HLTAVEC_PACKAGE_DATA})
install(FILES ${HLTAVEC_DATA}/sources/HiScore.dat DESTINATION ${HLTAVEC_PACKAGE_DATA}/sources)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/icons/hicolor DESTINATION share/icons)

set(HLTAVEC_PACKAGE_STAGING ${CMAKE_CURRENT_BINARY_DIR}/package)
set(HLTAVEC_LAUNCHER ${CPACK_PACKAGING_INSTALL_PREFIX}/games/hltavec)
set(HLTAVEC_EXEC ${HLTAVEC_LAUNCHER})
configure_file(${CMAKE_SOURCE_DIR}/data/desktop/hltavec.desktop.in
               ${HLTAVEC_PACKAGE_STAGING}/${HLTAVEC_APP_ID}.desktop @ONLY)
install(FILES ${HLTAVEC_PACKAGE_STAGING}/${HLTAVEC_APP_ID}.desktop DESTINATION share/applications)
# What software centres show of the game.
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/${HLTAVEC_APP_ID}.metainfo.xml
        DESTINATION share/metainfo)

# Debian wants the manual page and the changelog compressed, without a time
# stamp in the gzip header so that the package builds the same each time.
set(HLTAVEC_PACKAGE_SOURCE ${CMAKE_SOURCE_DIR}/data/package)
configure_file(${HLTAVEC_PACKAGE_SOURCE}/changelog.in ${HLTAVEC_PACKAGE_STAGING}/changelog @ONLY)
add_custom_command(
  OUTPUT ${HLTAVEC_PACKAGE_STAGING}/hltavec.6.gz ${HLTAVEC_PACKAGE_STAGING}/changelog.gz
  COMMAND gzip -9nc ${HLTAVEC_PACKAGE_SOURCE}/hltavec.6 > ${HLTAVEC_PACKAGE_STAGING}/hltavec.6.gz
  COMMAND gzip -9nc ${HLTAVEC_PACKAGE_STAGING}/changelog > ${HLTAVEC_PACKAGE_STAGING}/changelog.gz
  DEPENDS ${HLTAVEC_PACKAGE_SOURCE}/hltavec.6 ${HLTAVEC_PACKAGE_STAGING}/changelog)
add_custom_target(package_docs ALL
  DEPENDS ${HLTAVEC_PACKAGE_STAGING}/hltavec.6.gz ${HLTAVEC_PACKAGE_STAGING}/changelog.gz)
install(FILES ${HLTAVEC_PACKAGE_STAGING}/hltavec.6.gz DESTINATION share/man/man6)
install(FILES ${HLTAVEC_PACKAGE_STAGING}/changelog.gz ${HLTAVEC_PACKAGE_SOURCE}/copyright
        DESTINATION share/doc/hltavec)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hltavec)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Hltavec team <maintainers@users.noreply.c-seed-f9936ca8.example>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
# Each package's summary is the first line of its description
# (CPACK_DEBIAN_<COMPONENT>_DESCRIPTION): a CPACK_PACKAGE_DESCRIPTION_SUMMARY
# would head both.
set(CPACK_DEBIAN_GAME_DESCRIPTION
    "maze arcade game: eat the dots, escape the robots\n\
Steer the hero through a maze, eat every dot and keep away from the four\n\
robots that chase you. Clear a level and the next map follows; beat the\n\
tenth place of the high-score table and your name goes in. Games can be\n\
saved into four slots. The interface is in Czech.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game loads SDL itself once its window is up, so the system's scan of what
# the program links does not see it.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.0.18)")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME hltavec)
set(CPACK_DEBIAN_GAME_FILE_NAME DEB-DEFAULT)
set(CPACK_COMPONENTS_ALL game)
if(TARGET hltavec-server)
  include(${CMAKE_SOURCE_DIR}/cmake/ServerPackage.cmake)
  list(APPEND CPACK_COMPONENTS_ALL server)
endif()
include(CPack)
