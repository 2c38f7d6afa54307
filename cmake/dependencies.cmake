# Where the build finds what Debian's packages put on the build machine
# (scripts/install-deps), for every target: the cross builds read the same
# stb headers and faces as the native one.
#
# stb: image loading, PNG writing and TrueType rasterising. Its
# implementations are compiled inside our sources, so its folder is a system
# one: its warnings are not ours.
add_library(trembix_stb INTERFACE)
target_include_directories(trembix_stb SYSTEM INTERFACE /usr/include/stb)
# The faces the headless platform carries (fonts-liberation2), whose
# licence lets software carry them.
set(TREMBIX_CARRIED_FONT_DIR /usr/share/fonts/truetype/liberation2)
# The faces the artwork letters the bitmaps with and plxhost labels its plots
# with, read where they run (fonts-liberation, which has the narrow ones too).
set(TREMBIX_TOOL_FONT_DIR /usr/share/fonts/truetype/liberation)
