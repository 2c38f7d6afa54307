# Writes a C++ source holding every bitmaps/<number>.bmp as a byte array and a
# table of (number, bytes, size), read by the headless LoadBitmapA.
file(GLOB bitmaps ${DIR}/*.bmp)
list(SORT bitmaps)
set(body "// Generated at build time from resources/bitmaps; do not edit.\n#include <cstddef>\n#include \"platform/headless/embedded_resources.h\"\n\nnamespace headless {\nnamespace {\n")
set(table "")
foreach(bmp IN LISTS bitmaps)
  get_filename_component(name ${bmp} NAME_WE)
  file(READ ${bmp} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char bitmap${name}[] = {${bytes}};\n")
  string(APPEND table "    {${name}, bitmap${name}, sizeof bitmap${name}},\n")
endforeach()
string(APPEND body "}  // namespace\n\nconst EmbeddedResource embeddedBitmaps[] = {\n${table}    {0, nullptr, 0},\n};\n}  // namespace headless\n")
file(WRITE ${OUT}.tmp "${body}")
# Rewritten only when it changed, so what includes it is not rebuilt.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
file(REMOVE ${OUT}.tmp)
