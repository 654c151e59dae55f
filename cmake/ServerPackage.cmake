# hltavec-server's own Debian package (component "server"), built beside the
# game's by the same cpack -G DEB: the program and its judge, its systemd unit
# and settings, the nginx site and its manual page. Included by cmake/Package.cmake.

install(TARGETS hltavec-server RUNTIME DESTINATION bin COMPONENT server)
# The judge's worker processes: the server runs the hltavec-judge beside itself.
install(TARGETS hltavec-judge RUNTIME DESTINATION bin COMPONENT server)
install(FILES ${CMAKE_SOURCE_DIR}/data/server/hltavec-server.service DESTINATION /lib/systemd/system
        COMPONENT server)
install(FILES ${CMAKE_SOURCE_DIR}/data/server/hltavec-server.default DESTINATION /etc/default
        RENAME hltavec-server COMPONENT server)
install(FILES ${CMAKE_SOURCE_DIR}/data/server/nginx-hltavec-server.conf DESTINATION /etc/nginx/sites-available
        RENAME hltavec-server COMPONENT server)

set(HLTAVEC_SERVER_STAGING ${CMAKE_CURRENT_BINARY_DIR}/package-server)
configure_file(${CMAKE_SOURCE_DIR}/data/server/changelog.in ${HLTAVEC_SERVER_STAGING}/changelog @ONLY)
set(HLTAVEC_SERVER_MAN ${HLTAVEC_SERVER_STAGING}/hltavec-server.8.gz ${HLTAVEC_SERVER_STAGING}/hltavec-judge.8.gz)
add_custom_command(
  OUTPUT ${HLTAVEC_SERVER_MAN} ${HLTAVEC_SERVER_STAGING}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/data/server/hltavec-server.8 > ${HLTAVEC_SERVER_STAGING}/hltavec-server.8.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/data/server/hltavec-judge.8 > ${HLTAVEC_SERVER_STAGING}/hltavec-judge.8.gz
  COMMAND gzip -9nc ${HLTAVEC_SERVER_STAGING}/changelog > ${HLTAVEC_SERVER_STAGING}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/data/server/hltavec-server.8 ${CMAKE_SOURCE_DIR}/data/server/hltavec-judge.8
          ${HLTAVEC_SERVER_STAGING}/changelog)
add_custom_target(server_package_docs ALL DEPENDS ${HLTAVEC_SERVER_MAN} ${HLTAVEC_SERVER_STAGING}/changelog.gz)
install(FILES ${HLTAVEC_SERVER_MAN} DESTINATION share/man/man8 COMPONENT server)
install(FILES ${HLTAVEC_SERVER_STAGING}/changelog.gz ${HLTAVEC_PACKAGE_SOURCE}/copyright
              ${CMAKE_SOURCE_DIR}/docs/world-table-operations.md
        DESTINATION share/doc/hltavec-server COMPONENT server)

# What dpkg keeps of the administrator's edits, and the unit enabled and
# started as Debian's own services are (deb-systemd-helper, deb-systemd-invoke).
configure_file(${CMAKE_SOURCE_DIR}/data/server/conffiles ${HLTAVEC_SERVER_STAGING}/control/conffiles COPYONLY)
foreach(script postinst prerm postrm)
  configure_file(${CMAKE_SOURCE_DIR}/data/server/${script} ${HLTAVEC_SERVER_STAGING}/control/${script}
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE COPYONLY)
endforeach()

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME hltavec-server)
set(CPACK_DEBIAN_SERVER_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_DESCRIPTION
    "world high-score table server of the Hltavec maze game\n\
Keeps the world's high-score tables of Hltavec. Each game is sent as its\n\
replay, signed by the player's key; the server stores it before answering,\n\
plays it back with the game's own rules and ranks the score playback reaches.\n\
SQLite on one machine, or PostgreSQL shared by several servers and workers;\n\
a systemd unit and an nginx site come with it.")
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "nginx, postgresql")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${HLTAVEC_SERVER_STAGING}/control/conffiles ${HLTAVEC_SERVER_STAGING}/control/postinst
    ${HLTAVEC_SERVER_STAGING}/control/prerm ${HLTAVEC_SERVER_STAGING}/control/postrm)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
