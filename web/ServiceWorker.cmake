# Writes the site's service worker from its template: every file of the site with its
# SHA-256, kept at the install (FILES) or when the page first asks for it (LATER), the
# download that both the page and the worker use, and a name for the version made from
# all the files' contents and the worker's own (a version's cache is never another's).
#   cmake -DSITE=<folder> -DTEMPLATE=<service_worker.js> -DDOWNLOAD=<download.js>
#         -DFILES=<file;...> [-DLATER=<file;...>] -P ServiceWorker.cmake
file(SHA256 ${TEMPLATE} hashes)
file(SHA256 ${DOWNLOAD} download_hash)
string(APPEND hashes ${download_hash})
set(entries)
foreach(kept IN ITEMS install use)
  set(files ${FILES})
  if(kept STREQUAL "use")
    set(files ${LATER})
  endif()
  foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND hashes ${hash})
    list(APPEND entries "\n  \"${file}\": {\"sha256\": \"${hash}\", \"kept\": \"${kept}\"}")
  endforeach()
endforeach()
string(SHA256 TOBBEL_SITE_HASH "${hashes}")
string(SUBSTRING ${TOBBEL_SITE_HASH} 0 16 TOBBEL_SITE_HASH)
list(JOIN entries "," TOBBEL_SITE_FILES)
set(TOBBEL_SITE_FILES "{${TOBBEL_SITE_FILES}\n}")
file(READ ${DOWNLOAD} TOBBEL_DOWNLOAD_SCRIPT)
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)
