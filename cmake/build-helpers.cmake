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
