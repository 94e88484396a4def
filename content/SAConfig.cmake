# Scriptable tuning assets: content/SAConfig/<Name>.asset -> Assets/Res/SAConfig/<Name>.asset.
file(GLOB saconfig_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/SAConfig/*.asset)
set(saconfig_output_dir ${KESTRUNE_RESOURCE_ROOT}/Assets/Res/SAConfig)
set(saconfig_outputs)
foreach(source IN LISTS saconfig_sources)
  get_filename_component(name ${source} NAME)
  list(APPEND saconfig_outputs ${saconfig_output_dir}/${name})
  add_custom_command(
    OUTPUT ${saconfig_output_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${saconfig_output_dir}/${name}
    DEPENDS ${source}
    VERBATIM)
endforeach()
add_custom_target(kestrune_content_saconfig DEPENDS ${saconfig_outputs})
add_dependencies(kestrune_content kestrune_content_saconfig)
