# velmora_layer(<folder>): joins one layer to the build. Every layer the
# top-level CMakeLists.txt lists is a part of the program, so a listed folder
# without a CMakeLists.txt stops the configure instead of leaving it out.
macro(velmora_layer dir)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    message(FATAL_ERROR "velmora_layer(${dir}): ${CMAKE_CURRENT_SOURCE_DIR}/${dir} has no CMakeLists.txt")
  endif()
  add_subdirectory(${dir})
endmacro()
