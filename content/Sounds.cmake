# Placeholder sounds and music: one generated clip for every asset name of the Sound and Music tables.
set(sound_stamp ${CMAKE_CURRENT_BINARY_DIR}/sounds.stamp)
add_custom_command(OUTPUT ${sound_stamp}
  COMMAND kestrune-soundgen ${CMAKE_CURRENT_SOURCE_DIR}/tables/Sound.tsv ${CMAKE_CURRENT_SOURCE_DIR}/tables/Music.tsv
          ${KESTRUNE_RESOURCE_ROOT}
  COMMAND ${CMAKE_COMMAND} -E touch ${sound_stamp}
  DEPENDS kestrune-soundgen ${CMAKE_CURRENT_SOURCE_DIR}/tables/Sound.tsv ${CMAKE_CURRENT_SOURCE_DIR}/tables/Music.tsv
  COMMENT "Generating placeholder sounds" VERBATIM)
add_custom_target(kestrune_content_sounds DEPENDS ${sound_stamp})
add_dependencies(kestrune_content kestrune_content_sounds)
