# Scene assets: content/Scenes/<Name>.scene -> Assets/Scene/<Name>.scene.
file(GLOB scene_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Scenes/*.scene)
set(scene_outputs)
foreach(source IN LISTS scene_sources)
  get_filename_component(name ${source} NAME)
  set(output ${KESTRUNE_RESOURCE_ROOT}/Assets/Scene/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${output}
    DEPENDS ${source} VERBATIM)
  list(APPEND scene_outputs ${output})
endforeach()
add_custom_target(kestrune_content_scenes DEPENDS ${scene_outputs})
add_dependencies(kestrune_content kestrune_content_scenes)
