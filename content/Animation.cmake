# Animator controllers: content/Animation/<Name>.controller -> Assets/Res/Animation/<Name>.controller.
file(GLOB controller_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Animation/*.controller)
set(controller_output_dir ${KESTRUNE_RESOURCE_ROOT}/Assets/Res/Animation)
set(controller_outputs)
foreach(source IN LISTS controller_sources)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${controller_output_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${controller_output_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${controller_output_dir}/${name}
    DEPENDS ${source} VERBATIM)
  list(APPEND controller_outputs ${controller_output_dir}/${name})
endforeach()
add_custom_target(kestrune_content_animation DEPENDS ${controller_outputs})
add_dependencies(kestrune_content kestrune_content_animation)
