# The metainfo software centres read: valid as AppStream has it (no network:
# the screenshots' addresses are not fetched), and its newest release the
# game's version.
#
#   cmake -DMETAINFO=FILE -DVERSION=X.Y -DAPPSTREAMCLI=PATH -P check_metainfo.cmake

execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${METAINFO}
                RESULT_VARIABLE invalid OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(invalid)
  message(FATAL_ERROR "${METAINFO} is not valid:\n${said}")
endif()
file(READ ${METAINFO} text)
string(REGEX MATCH "<release version=\"([^\"]*)\"" newest "${text}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "the newest release in ${METAINFO} is '${CMAKE_MATCH_1}', the game is ${VERSION}")
endif()
