# Build helpers shared by every folder.

add_library(kestrune_options INTERFACE)
target_compile_options(kestrune_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough)
# Floating-point results stay the same bit for bit on every processor: no fused multiply-add, whatever the
# instruction set; maths functions leave errno alone, so a square root is one instruction.
target_compile_options(kestrune_options INTERFACE -ffp-contract=off -fno-math-errno)
if(KESTRUNE_NATIVE)
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-march=native KESTRUNE_HAS_MARCH_NATIVE)
  if(KESTRUNE_HAS_MARCH_NATIVE)
    target_compile_options(kestrune_options INTERFACE -march=native)
  endif()
endif()
if(KESTRUNE_WERROR)
  target_compile_options(kestrune_options INTERFACE -Werror)
endif()
if(KESTRUNE_SANITIZE)
  target_compile_options(kestrune_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(kestrune_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(kestrune_options INTERFACE ${PROJECT_SOURCE_DIR})
# Linked programs keep their debug information compressed: the test programs would take gigabytes otherwise.
target_link_options(kestrune_options INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-Wl,--compress-debug-sections=zlib>)

# kestrune_folder_library(<target> [DEPS ...]): one static library from every .cpp below this folder.
function(kestrune_folder_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC kestrune_options ${ARG_DEPS})
endfunction()

# kestrune_test(<target> DIR <tests/...> DEPS ... [LABELS ...]): one GoogleTest executable from a test folder;
# its tests carry the ctest labels given.
function(kestrune_test target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE kestrune_options ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE KESTRUNE_BUILT_RESOURCES="${KESTRUNE_RESOURCE_ROOT}")
  set(properties ENVIRONMENT "KESTRUNE_RESOURCES=${KESTRUNE_RESOURCE_ROOT}")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES ${properties})
endfunction()

# kestrune_bench(<target> SOURCES ... DEPS ...)
function(kestrune_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE kestrune_options ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
