# Main fonts: the Font table's asset name with the nine endings the preload asks for, as real DejaVu fonts
# from fonts-dejavu-core. Outline variants use the bold face.
set(font_source_dir /usr/share/fonts/truetype/dejavu)
set(font_asset_name DejaVuSans)
set(font_endings
  ""
  " Outline_Extended ASCII_32" " Outline_Extended ASCII_40" " Outline_Extended ASCII_50"
  " Outline_Extended ASCII_54" " Outline_Extended ASCII_64" " Outline_Extended ASCII_72"
  " Outline_Extended ASCII_120" " Outline_Extended ASCII_210")
set(font_output_dir "${KESTRUNE_RESOURCE_ROOT}/Assets/Res/Fonts/${font_asset_name}")
set(font_outputs)
foreach(ending IN LISTS font_endings)
  if(ending STREQUAL "")
    set(face ${font_source_dir}/DejaVuSans.ttf)
  else()
    set(face ${font_source_dir}/DejaVuSans-Bold.ttf)
  endif()
  set(output "${font_output_dir}/${font_asset_name}${ending} SDF.asset")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${font_output_dir}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${face}" "${output}"
    DEPENDS "${face}" VERBATIM)
  list(APPEND font_outputs "${output}")
endforeach()
add_custom_target(kestrune_content_fonts DEPENDS ${font_outputs})
add_dependencies(kestrune_content kestrune_content_fonts)
