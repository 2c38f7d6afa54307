# Writes a C++ source holding each of FACES (file names in DIR, separated by
# commas) as a byte array and a table of (file name, bytes, size), read by
# the headless text of a build that carries its faces with it.
string(REPLACE "," ";" FACES "${FACES}")
set(body "// Generated at build time from ${DIR}; do not edit.\n#include <cstddef>\n#include \"platform/headless/embedded_resources.h\"\n\nnamespace headless {\nnamespace {\n")
set(table "")
set(index 0)
foreach(face IN LISTS FACES)
  file(READ ${DIR}/${face} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char face${index}[] = {${bytes}};\n")
  string(APPEND table "    {\"${face}\", face${index}, sizeof face${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "}  // namespace\n\nconst EmbeddedFont embeddedFonts[] = {\n${table}    {nullptr, nullptr, 0},\n};\n}  // namespace headless\n")
file(WRITE ${OUT}.tmp "${body}")
# Rewritten only when it changed, so what includes it is not rebuilt.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
file(REMOVE ${OUT}.tmp)
