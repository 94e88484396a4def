# The SDK services' configuration texts: content/SdkConfig/<folder>/<Name>.json -> SdkConfig/<folder>/<Name>.json.
# They point at a kestrune-devserver on 127.0.0.1:18080; `kestrune --server URL` points them elsewhere.
file(GLOB_RECURSE sdkconfig_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/SdkConfig/*.json)
set(sdkconfig_outputs)
foreach(source IN LISTS sdkconfig_sources)
  file(RELATIVE_PATH relative ${CMAKE_CURRENT_SOURCE_DIR} ${source})
  set(output ${KESTRUNE_RESOURCE_ROOT}/${relative})
  list(APPEND sdkconfig_outputs ${output})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    DEPENDS ${source}
    VERBATIM)
endforeach()
add_custom_target(kestrune_content_sdkconfig DEPENDS ${sdkconfig_outputs})
add_dependencies(kestrune_content kestrune_content_sdkconfig)
