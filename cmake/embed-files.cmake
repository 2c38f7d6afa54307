# Writes a C++ source holding each of FILES (paths separated by commas) as a
# byte array, and TABLE, a table of (file name, bytes, size) that ends with
# a null name: the headless platform's bitmaps and faces, which it carries
# so that it needs nothing of the machine it runs on.
string(REPLACE "," ";" FILES "${FILES}")
set(body "// Generated at build time; do not edit.\n#include <cstddef>\n#include \"platform/headless/embedded_resources.h\"\n\nnamespace headless {\nnamespace {\n")
set(table "")
set(index 0)
foreach(path IN LISTS FILES)
  get_filename_component(name ${path} NAME)
  file(READ ${path} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char file${index}[] = {${bytes}};\n")
  string(APPEND table "    {\"${name}\", file${index}, sizeof file${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "}  // namespace\n\nconst EmbeddedFile ${TABLE}[] = {\n${table}    {nullptr, nullptr, 0},\n};\n}  // namespace headless\n")
file(WRITE ${OUT}.tmp "${body}")
# Rewritten only when it changed, so what includes it is not rebuilt.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
file(REMOVE ${OUT}.tmp)
