# Writes the site's service worker, service-worker.js, from its template: the
# list of every other file of the site folder with its SHA-256, and a version
# that is the digest of that list. Any change to any file so makes a new
# worker, which keeps the new version whole. The file is rewritten only when
# it changes.
#   cmake -DSITE=<site folder> -DTEMPLATE=<service-worker.js.in> -P site_files.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT IS_DIRECTORY "${SITE}" OR NOT EXISTS "${TEMPLATE}")
  message(FATAL_ERROR "usage: cmake -DSITE=<site folder> -DTEMPLATE=<service-worker.js.in> -P site_files.cmake")
endif()
get_filename_component(SITE "${SITE}" ABSOLUTE)
file(GLOB_RECURSE files RELATIVE ${SITE} LIST_DIRECTORIES false ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
if(NOT "index.html" IN_LIST files)
  message(FATAL_ERROR "${SITE} has no index.html")
endif()
list(SORT files)
set(entries "")
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} digest)
  list(APPEND entries "  [\"${name}\", \"${digest}\"]")
endforeach()
list(JOIN entries ",\n" SITE_FILES)
set(SITE_FILES "[\n${SITE_FILES}\n]")
string(SHA256 SITE_VERSION "${SITE_FILES}")
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
