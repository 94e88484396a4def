# Form templates: content/UIForms/<Name>.prefab -> Assets/Res/UIForms/<Name>.prefab.
file(GLOB form_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/UIForms/*.prefab)
set(form_output_dir ${KESTRUNE_RESOURCE_ROOT}/Assets/Res/UIForms)
set(form_outputs)
foreach(source IN LISTS form_sources)
  get_filename_component(form ${source} NAME)
  add_custom_command(OUTPUT ${form_output_dir}/${form}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${form_output_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${form_output_dir}/${form}
    DEPENDS ${source} VERBATIM)
  list(APPEND form_outputs ${form_output_dir}/${form})
endforeach()
add_custom_target(kestrune_content_forms DEPENDS ${form_outputs})
add_dependencies(kestrune_content kestrune_content_forms)
