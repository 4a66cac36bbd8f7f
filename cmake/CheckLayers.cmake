# Fails when a folder of src/ includes a header of a folder above it. The core's folders build on
# each other bottom to top; the window and the batch command sit on top of all of them:
#   platform  <  state  <  hpgl, drill, gerber, plot  <  masks  <  workflow  <  app
# drill, hpgl, gerber and plot do not use each other; masks draws HPGL masks with the engine.
# codec (Qt's picture decoder, loaded by masks at run time) sees only masks' codec interface.
#   cmake -DSOURCE_DIR=<repo>/src -P cmake/CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<the src folder>")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# The folders each folder may include from, besides itself.
set(allowed_platform "")
set(allowed_state platform)
set(allowed_hpgl platform state)
set(allowed_drill platform state)
set(allowed_gerber platform state)
set(allowed_plot platform state)
set(allowed_masks platform state hpgl)
set(allowed_codec masks)
set(known_folders platform state hpgl drill gerber plot masks codec workflow app)

set(offences "")
foreach(folder platform state hpgl drill gerber plot masks codec)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(SORT files)
  foreach(file IN LISTS files)
    # One list element per line: the list separator and brackets in the code are masked first.
    file(READ "${SOURCE_DIR}/${file}" text)
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "[" "<" text "${text}")
    string(REPLACE "]" ">" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/")
        continue()
      endif()
      set(target "${CMAKE_MATCH_1}")
      if(target STREQUAL folder OR NOT target IN_LIST known_folders OR target IN_LIST allowed_${folder})
        continue()
      endif()
      string(STRIP "${line}" shown)
      string(APPEND offences "  src/${file}:${number}: ${shown} (${folder}/ may include only ${folder}/")
      foreach(below IN LISTS allowed_${folder})
        string(APPEND offences ", ${below}/")
      endforeach()
      string(APPEND offences ")\n")
    endforeach()
  endforeach()
endforeach()

if(offences)
  message(FATAL_ERROR "Includes that point up the layers:\n${offences}")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
message(STATUS "Every include of platform/, state/, hpgl/, drill/, gerber/, plot/, masks/ and codec/ points down the layers")
