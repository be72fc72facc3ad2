# Configures tests/layering/missing_layer, which lists a layer folder it does
# not have, in WORK: the configure must fail and name the folder, after the
# layer that is there has joined.
#   cmake -DWORK=<folder> -P missing_layer_test.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/missing_layer -B ${WORK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
# CMake wraps its error messages.
string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
if(result EQUAL 0)
  message(FATAL_ERROR "a missing layer folder was passed over:\n${output}")
endif()
if(NOT errors MATCHES "velmora_layer\\(absent\\): [^ ]*/missing_layer/absent has no CMakeLists.txt")
  message(FATAL_ERROR "the configure failed without naming the missing layer: ${errors}")
endif()
if(NOT output MATCHES "the present layer joined")
  message(FATAL_ERROR "the layer that is there did not join:\n${output}")
endif()
