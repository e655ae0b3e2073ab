# The kinds of target that this project has. Each takes SOURCES, and its dependencies as PUBLIC
# (named in its headers) and PRIVATE (used only by its sources).

macro(ss_parse_target_arguments)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;TIMEOUT" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
endmacro()

# A platform layer: a shared library whose headers are included as "platform/<folder>/<file>.h".
# It is installed beside the library, which loads it.
function(ss_add_layer name)
  ss_parse_target_arguments(${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  ss_install_library(${name})
endfunction()

# A folder of src/: a static part of the library, whose headers are included relative to src/.
function(ss_add_module name)
  ss_parse_target_arguments(${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# A GoogleTest program. CTest runs each of its tests in a process of its own.
function(ss_add_test name)
  ss_parse_target_arguments(TIMEOUT 120 ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
  target_link_libraries(${name} PRIVATE ${ARG_PRIVATE} test_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()

# A libFuzzer target, seeded from tests/fuzz/corpus/<name>/.
function(ss_add_fuzzer name)
  ss_parse_target_arguments(${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_PRIVATE})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endfunction()

function(ss_add_benchmark name)
  ss_parse_target_arguments(${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_PRIVATE} benchmark::benchmark_main)
endfunction()

# Adds every folder directly below the current one that has a CMakeLists.txt, but for those named.
function(ss_add_subdirectories)
  file(GLOB lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    if(NOT folder IN_LIST ARGN)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()
