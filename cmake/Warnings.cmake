# Shared compile settings: every project target links lv_options.
add_library(lv_options INTERFACE)
target_compile_options(lv_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wdouble-promotion -Wimplicit-fallthrough
  -Wno-unused-parameter -Wno-gnu-zero-variadic-macro-arguments)
target_compile_definitions(lv_options INTERFACE SPDLOG_FMT_EXTERNAL LV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
if(LV_SANITIZE)
  target_compile_options(lv_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                             -fno-omit-frame-pointer)
  target_link_options(lv_options INTERFACE -fsanitize=address,undefined)
endif()

# Adds a library for one source folder: sources listed, a precompiled header of the heavy standard headers.
function(lv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC lv_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_precompile_headers(${name} REUSE_FROM lv_pch)
endfunction()
