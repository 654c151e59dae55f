# Writes OUTPUT, a source defining Migrations() from the SQL files in DIR
# (NNN_name.sql, in the order of NNN), so that the program carries its schema.
#   cmake -DDIR=... -DOUTPUT=... -P EmbedMigrations.cmake
file(GLOB files RELATIVE ${DIR} ${DIR}/*.sql)
list(SORT files)
set(body "#include \"server/store/Migrations.h\"\n\nnamespace {\n\nconstexpr TMigration kMigrations[] = {\n")
foreach(file IN LISTS files)
  if(NOT file MATCHES "^([0-9]+)_(.+)\\.sql$")
    message(FATAL_ERROR "a migration's name is NNN_name.sql: ${file}")
  endif()
  math(EXPR version "${CMAKE_MATCH_1}")
  set(name ${CMAKE_MATCH_2})
  file(READ ${DIR}/${file} sql)
  string(APPEND body "    {${version}, \"${name}\", R\"hltavec_sql(${sql})hltavec_sql\"},\n")
endforeach()
string(APPEND body "};\n\n}  // namespace\n\nstd::span<const TMigration> Migrations() { return kMigrations; }\n")
file(WRITE ${OUTPUT}.new "${body}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
