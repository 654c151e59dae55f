# The PostgreSQL store, when libpqxx is there (tools/setup.sh installs it);
# without it hltavec-server says so on a postgresql:// URL.
pkg_check_modules(HLTAVEC_PQXX IMPORTED_TARGET libpqxx)
if(HLTAVEC_PQXX_FOUND)
  target_sources(hltavec_server_store PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PgConnections.cpp ${CMAKE_CURRENT_LIST_DIR}/PgJobSignal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PgStore.cpp)
  target_link_libraries(hltavec_server_store PUBLIC PkgConfig::HLTAVEC_PQXX)
  target_compile_definitions(hltavec_server_store PUBLIC HLTAVEC_SERVER_POSTGRESQL)
else()
  message(WARNING "libpqxx not found: hltavec-server is built without PostgreSQL")
endif()
