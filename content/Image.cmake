# Images: content/Image/<Folder>/<Name>.png -> Assets/Res/Image/<Folder>/<Name>.png.
file(GLOB_RECURSE image_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Image/*.png)
set(image_outputs)
foreach(source IN LISTS image_sources)
  file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR}/Image ${source})
  set(output ${KESTRUNE_RESOURCE_ROOT}/Assets/Res/Image/${relative})
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${output}
    DEPENDS ${source} VERBATIM)
  list(APPEND image_outputs ${output})
endforeach()
add_custom_target(kestrune_content_images DEPENDS ${image_outputs})
add_dependencies(kestrune_content kestrune_content_images)
