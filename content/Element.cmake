# Battle elements (camera rig, screen managers): content/Element/<Name>.prefab -> Assets/Res/Element/<Name>.prefab.
file(GLOB_RECURSE element_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Element/*.prefab)
set(element_outputs)
foreach(source IN LISTS element_sources)
  file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR}/Element ${source})
  set(output ${KESTRUNE_RESOURCE_ROOT}/Assets/Res/Element/${relative})
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${output}
    DEPENDS ${source} VERBATIM)
  list(APPEND element_outputs ${output})
endforeach()
add_custom_target(kestrune_content_elements DEPENDS ${element_outputs})
add_dependencies(kestrune_content kestrune_content_elements)
