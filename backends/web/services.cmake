# The page's services: saved games through the browser's file pickers, sound
# through its audio context, links, the beep. Included from the browser back
# end's CMakeLists.txt; its JavaScript half goes into every program that
# links the library.
add_library(velmora_web_services STATIC
  ${CMAKE_CURRENT_LIST_DIR}/picked_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services_js.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web_file_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web_file_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web_sound_device.cpp
)
target_link_libraries(velmora_web_services PUBLIC velmora_services velmora_std_files velmora_forms velmora_media)
target_link_options(velmora_web_services INTERFACE "--js-library=${CMAKE_CURRENT_LIST_DIR}/js/services.js")
set_property(TARGET velmora_web_services APPEND PROPERTY INTERFACE_LINK_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/js/services.js)
