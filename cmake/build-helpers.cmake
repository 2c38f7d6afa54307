# Embeds the module's bitmap resources (resources/bitmaps/<number>.bmp) into
# the headless platform, so LoadBitmapA finds them the way Windows finds the
# ones linked into the DLL.
function(trembix_embed_resources target resource_dir)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded_resources.cpp)
  file(GLOB bitmaps CONFIGURE_DEPENDS ${resource_dir}/bitmaps/*.bmp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DDIR=${resource_dir}/bitmaps
            -P ${CMAKE_SOURCE_DIR}/cmake/embed-resources.cmake
    DEPENDS ${bitmaps} ${CMAKE_SOURCE_DIR}/cmake/embed-resources.cmake
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()

# Embeds the named TrueType faces of font_dir into the target, for a build
# whose text must draw where the build machine's fonts are not installed.
function(trembix_embed_fonts target font_dir)
  set(faces ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded_fonts.cpp)
  list(TRANSFORM faces PREPEND ${font_dir}/ OUTPUT_VARIABLE paths)
  foreach(path IN LISTS paths)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${path} is missing: scripts/install-deps installs it")
    endif()
  endforeach()
  # Commas, which file names of faces do not hold, carry the list through.
  string(REPLACE ";" "," face_list "${faces}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DDIR=${font_dir} "-DFACES=${face_list}"
            -P ${CMAKE_SOURCE_DIR}/cmake/embed-fonts.cmake
    DEPENDS ${paths} ${CMAKE_SOURCE_DIR}/cmake/embed-fonts.cmake
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
