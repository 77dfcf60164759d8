# Writes the site's service worker from its template, with the list of the site's files,
# those of the folder it keeps once they are first asked for (the voice), and a name for
# their cache made from all their contents.
#   cmake -DSITE=<folder> -DTEMPLATE=<service_worker.js> -DFILES=<file;...> -DKEPT_ON_USE=<folder>
#     -P ServiceWorker.cmake
set(hashes)
set(quoted "\"./\"")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes ${hash})
  string(APPEND quoted ", \"${file}\"")
endforeach()
file(GLOB kept_on_use RELATIVE ${SITE} ${SITE}/${KEPT_ON_USE}/*)
list(SORT kept_on_use)
set(kept_quoted)
foreach(file IN LISTS kept_on_use)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes ${hash})
  list(APPEND kept_quoted "\"${file}\"")
endforeach()
list(JOIN kept_quoted ", " TOBBEL_KEPT_ON_USE)
string(SHA256 TOBBEL_SITE_HASH "${hashes}")
string(SUBSTRING ${TOBBEL_SITE_HASH} 0 16 TOBBEL_SITE_HASH)
set(TOBBEL_SITE_FILES "${quoted}")
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)
