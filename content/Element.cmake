# Scene element templates: content/Element/<Name>.prefab -> Assets/Res/Element/<Name>.prefab.
file(GLOB element_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Element/*.prefab)
set(element_outputs)
foreach(source IN LISTS element_sources)
  get_filename_component(name ${source} NAME)
  set(output ${KESTRUNE_RESOURCE_ROOT}/Assets/Res/Element/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRUNE_RESOURCE_ROOT}/Assets/Res/Element
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${output}
    DEPENDS ${source} VERBATIM)
  list(APPEND element_outputs ${output})
endforeach()
add_custom_target(kestrune_content_elements DEPENDS ${element_outputs})
add_dependencies(kestrune_content kestrune_content_elements)
