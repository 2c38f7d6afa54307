# Embeds the files into the target as the table named TABLE (see
# platform/headless/embedded_resources.h): the module's bitmaps, which
# LoadBitmapA finds as Windows finds the ones linked into the DLL, and the
# faces the text draws with.
function(trembix_embed_files target table)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${table}.cpp)
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${path} is missing: scripts/install-deps installs it")
    endif()
  endforeach()
  # Commas, which none of these paths holds, carry the list through.
  string(REPLACE ";" "," file_list "${ARGN}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DTABLE=${table} "-DFILES=${file_list}"
            -P ${CMAKE_SOURCE_DIR}/cmake/embed-files.cmake
    DEPENDS ${ARGN} ${CMAKE_SOURCE_DIR}/cmake/embed-files.cmake
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
