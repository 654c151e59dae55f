# Copies the shipped data into the game folder. The high-score table is copied
# only when the folder has none, so that building again keeps the players' scores.
foreach(folder images maps sounds)
  file(COPY ${SOURCE}/${folder} DESTINATION ${DEST})
endforeach()
if(NOT EXISTS ${DEST}/sources/HiScore.dat)
  file(COPY ${SOURCE}/sources DESTINATION ${DEST})
endif()
