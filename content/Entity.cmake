# Entity templates: content/Entity/<Folder>/<Name>.prefab -> Assets/Res/Entity/<Folder>/<Name>.prefab.
file(GLOB_RECURSE entity_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Entity/*.prefab)
set(entity_outputs)
foreach(source IN LISTS entity_sources)
  file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR}/Entity ${source})
  set(output ${KESTRUNE_RESOURCE_ROOT}/Assets/Res/Entity/${relative})
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${output}
    DEPENDS ${source} VERBATIM)
  list(APPEND entity_outputs ${output})
endforeach()
add_custom_target(kestrune_content_entities DEPENDS ${entity_outputs})
add_dependencies(kestrune_content kestrune_content_entities)
