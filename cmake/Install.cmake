# A per-user copy of the game: cmake --install build --prefix ~/.local
#
# The game keeps its high-score table beside the executable and its saves in the
# working directory, so the whole game folder goes to one writable place under
# share/, and bin/hltavec is a small launcher that starts the game from there.

set(HLTAVEC_INSTALL_GAME_DIR share/hltavec)

install(TARGETS hltavec hltavec-headless RUNTIME DESTINATION ${HLTAVEC_INSTALL_GAME_DIR})
install(DIRECTORY ${HLTAVEC_DATA}/images ${HLTAVEC_DATA}/maps ${HLTAVEC_DATA}/sounds
        DESTINATION ${HLTAVEC_INSTALL_GAME_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/icons/hicolor DESTINATION share/icons)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/${HLTAVEC_APP_ID}.metainfo.xml
        DESTINATION share/metainfo)

# The launcher and the desktop entry name absolute paths, and the prefix is known
# only when installing (--prefix), so they are written then.
set(HLTAVEC_DESKTOP_SOURCE ${CMAKE_SOURCE_DIR}/data/desktop)
set(HLTAVEC_INSTALL_STAGING ${CMAKE_CURRENT_BINARY_DIR}/install-staging)
string(CONFIGURE [==[
  set(HLTAVEC_GAME_DIR "${CMAKE_INSTALL_PREFIX}/@HLTAVEC_INSTALL_GAME_DIR@")
  set(HLTAVEC_LAUNCHER "${CMAKE_INSTALL_PREFIX}/bin/hltavec")

  # A reinstall must not wipe the players' scores: the shipped table goes only
  # into a folder that has none.
  if(EXISTS "$ENV{DESTDIR}${HLTAVEC_GAME_DIR}/sources/HiScore.dat")
    message(STATUS "Kept: $ENV{DESTDIR}${HLTAVEC_GAME_DIR}/sources/HiScore.dat")
  else()
    file(INSTALL "@HLTAVEC_DATA@/sources/HiScore.dat" DESTINATION "${HLTAVEC_GAME_DIR}/sources")
  endif()

  set(HLTAVEC_EXEC "${HLTAVEC_LAUNCHER}")
  if(HLTAVEC_LAUNCHER MATCHES "[^A-Za-z0-9/._+-]")
    set(HLTAVEC_EXEC "\"${HLTAVEC_LAUNCHER}\"")
  endif()
  configure_file("@HLTAVEC_DESKTOP_SOURCE@/hltavec.in" "@HLTAVEC_INSTALL_STAGING@/hltavec" @ONLY)
  configure_file("@HLTAVEC_DESKTOP_SOURCE@/hltavec.desktop.in"
                 "@HLTAVEC_INSTALL_STAGING@/@HLTAVEC_APP_ID@.desktop" @ONLY)
  file(INSTALL "@HLTAVEC_INSTALL_STAGING@/hltavec" DESTINATION "${CMAKE_INSTALL_PREFIX}/bin"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  file(INSTALL "@HLTAVEC_INSTALL_STAGING@/@HLTAVEC_APP_ID@.desktop"
       DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
]==] HLTAVEC_INSTALL_CODE @ONLY)
install(CODE "${HLTAVEC_INSTALL_CODE}")
