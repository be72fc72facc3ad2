# Install rules and the Debian package of the Linux program (CPack DEB).
# Included where the program target is made. Debian's games layout: the
# program in <prefix>/games, its Data folder in <prefix>/share/games/velmora,
# where the program looks when the current folder has no Data.
#   cmake -DCMAKE_INSTALL_PREFIX=/usr ... && cmake --build . --target package
include(GNUInstallDirs)

set(VELMORA_GAMES_DIR games)
set(VELMORA_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/games/velmora)
set(VELMORA_INSTALLED_PROGRAM ${CMAKE_INSTALL_PREFIX}/${VELMORA_GAMES_DIR}/velmora)
set(VELMORA_INSTALLED_DATA ${CMAKE_INSTALL_PREFIX}/${VELMORA_SHARE_DIR})
set(VELMORA_MAINTAINER "Lev Morozov <lev.morozov@example.org>")
# The release date is the last commit's, so that the same tree gives the same package.
execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE VELMORA_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT VELMORA_RELEASE_TIME)
  set(VELMORA_RELEASE_TIME 0)
endif()
set(ENV{SOURCE_DATE_EPOCH} ${VELMORA_RELEASE_TIME})
string(TIMESTAMP VELMORA_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP VELMORA_COPYRIGHT_YEAR "%Y" UTC)
execute_process(COMMAND date -u -R -d @${VELMORA_RELEASE_TIME}
                OUTPUT_VARIABLE VELMORA_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(made ${CMAKE_CURRENT_BINARY_DIR}/packaging)
foreach(file velmora.desktop org.example.velmora.metainfo.xml velmora.6 changelog copyright)
  configure_file(${packaging}/${file}.in ${made}/${file} @ONLY)
endforeach()
# Manual pages and changelogs go compressed, without a time stamp in the gzip header.
foreach(file velmora.6 changelog)
  add_custom_command(OUTPUT ${made}/${file}.gz
    COMMAND gzip -9 -n -c ${made}/${file} > ${made}/${file}.gz
    DEPENDS ${made}/${file} VERBATIM)
endforeach()
add_custom_target(velmora_packaging_files ALL DEPENDS ${made}/velmora.6.gz ${made}/changelog.gz)

install(TARGETS velmora RUNTIME DESTINATION ${VELMORA_GAMES_DIR})
install(DIRECTORY ${VELMORA_DATA_DIR}/ DESTINATION ${VELMORA_SHARE_DIR}/Data)
install(FILES ${made}/velmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/velmora.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${made}/org.example.velmora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${made}/velmora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${made}/changelog.gz ${made}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VELMORA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "knight's move number puzzle")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Write the numbers 1 to 100 on a 10 x 10 board, each a knight's move from the\n"
    "one before. Games in progress are saved to .vlm files, which open from the\n"
    "file manager. Short sound effects accompany the moves.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2 is opened at run time with the first sound, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-comic-neue, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
