# Writes the site's service worker from its template, with the list of the site's files
# and a name for their cache made from their contents.
#   cmake -DSITE=<folder> -DTEMPLATE=<service_worker.js> -DFILES=<file;...> -P ServiceWorker.cmake
set(hashes)
set(quoted "\"./\"")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes ${hash})
  string(APPEND quoted ", \"${file}\"")
endforeach()
string(SHA256 TOBBEL_SITE_HASH "${hashes}")
string(SUBSTRING ${TOBBEL_SITE_HASH} 0 16 TOBBEL_SITE_HASH)
set(TOBBEL_SITE_FILES "${quoted}")
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)
