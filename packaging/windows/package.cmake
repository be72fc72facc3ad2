# The texts of the Windows packages, made where the program target is made,
# into <build>/packaging/windows, where scripts/package picks them up:
#   velmora.nsh   the installer's names: version, company, copyright and the
#                 saved-game keys that the uninstaller removes
#   README.txt    the readme of the zips and the installed program
#   Velmora.txt   the program's own licence
# Names and texts come from the project version, config/settings.h (read by
# the caller), savedgames/association.h and packaging/copyright.in, so each
# is written in one place.
set(made ${PROJECT_BINARY_DIR}/packaging/windows)
set(here ${PROJECT_SOURCE_DIR}/packaging/windows)

file(READ ${PROJECT_SOURCE_DIR}/savedgames/association.h association)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/savedgames/association.h ${PROJECT_SOURCE_DIR}/packaging/copyright.in)
foreach(name Extension TypeName)
  if(NOT association MATCHES "${name}\\[\\] = \"([^\"]*)\"")
    message(FATAL_ERROR "savedgames/association.h has no ${name}")
  endif()
  set(VELMORA_SAVED_GAME_${name} "${CMAKE_MATCH_1}")
endforeach()

# The licence paragraph of the Debian copyright file, without its indent.
file(READ ${PROJECT_SOURCE_DIR}/packaging/copyright.in copyright)
if(NOT copyright MATCHES "\nLicense: [^\n]*\n(( [^\n]*\n)+)")
  message(FATAL_ERROR "packaging/copyright.in has no licence paragraph")
endif()
string(REGEX REPLACE "(^|\n) " "\\1" VELMORA_LICENCE "${CMAKE_MATCH_1}")

configure_file(${here}/velmora.nsh.in ${made}/velmora.nsh @ONLY)
configure_file(${here}/README.txt.in ${made}/README.txt @ONLY)
configure_file(${here}/Velmora.txt.in ${made}/Velmora.txt @ONLY)
