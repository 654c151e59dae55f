# cmake -DMAPS=DIR -DOUTPUT=FILE -P EmbedLevels.cmake: the numbered levels of
# DIR as bytes in the program, so that the judge reads no game folder.
file(GLOB levels RELATIVE ${MAPS} ${MAPS}/level_*.map)
list(SORT levels)
set(arrays "")
set(entries "")
set(n 0)
foreach(level IN LISTS levels)
  file(READ ${MAPS}/${level} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const std::uint8_t kLevel${n}[] = {${bytes}};\n")
  string(APPEND entries "      {\"maps/${level}\", {std::begin(kLevel${n}), std::end(kLevel${n})}},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// Made by server/judge/EmbedLevels.cmake from the game's data folder.
#include <iterator>

#include \"server/judge/ShippedLevels.h\"

namespace {
${arrays}}  // namespace

const std::vector<TLevelBytes>& BuiltLevels() {
  static const std::vector<TLevelBytes> levels = {
${entries}  };
  return levels;
}
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
