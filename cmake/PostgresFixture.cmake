# A real PostgreSQL for the tests that need one: started once before the first
# of them (tools/pg/pg_start.sh), stopped and removed after the last. Without
# PostgreSQL's programs the start is skipped and so is every test that needs it.
set(HLTAVEC_PG_STATE ${CMAKE_BINARY_DIR}/postgres)
add_test(NAME postgres_start COMMAND ${CMAKE_SOURCE_DIR}/tools/pg/pg_start.sh ${HLTAVEC_PG_STATE})
set_tests_properties(postgres_start PROPERTIES FIXTURES_SETUP postgres SKIP_RETURN_CODE 77)
add_test(NAME postgres_stop COMMAND ${CMAKE_SOURCE_DIR}/tools/pg/pg_stop.sh ${HLTAVEC_PG_STATE})
set_tests_properties(postgres_stop PROPERTIES FIXTURES_CLEANUP postgres)

# The tests find the URL in the file HLTAVEC_PG_URL_FILE names and exit 77
# (skipped) when it is missing.
function(hltavec_needs_postgres)
  set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED postgres SKIP_RETURN_CODE 77)
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT HLTAVEC_PG_URL_FILE=${HLTAVEC_PG_STATE}/url)
endfunction()
