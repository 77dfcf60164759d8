# Writes the site's service worker: this version's files with their SHA-256, kept at the
# install (FILES) or when the page first asks for them (LATER), and a name for the
# version made from all their contents and the worker's own (so that a version's cache is
# never another's), as the module site_files.js in WORK; then the worker's module, the
# download and that joined by esbuild into SITE/service_worker.js.
#   cmake -DSITE=<folder> -DSOURCE=<service_worker.js> -DDOWNLOAD=<download.js> -DESBUILD=<esbuild>
#         -DWORK=<folder> -DFILES=<file;...> [-DLATER=<file or pattern;...>] -P ServiceWorker.cmake
# A pattern ("voice/*") names the files the build wrote there, whose names it chose.
file(SHA256 ${SOURCE} hashes)
file(SHA256 ${DOWNLOAD} download_hash)
string(APPEND hashes ${download_hash})
set(entries)
foreach(kept IN ITEMS install use)
  set(files ${FILES})
  if(kept STREQUAL "use")
    list(TRANSFORM LATER PREPEND ${SITE}/ OUTPUT_VARIABLE later)
    file(GLOB files RELATIVE ${SITE} ${later})
    list(SORT files)
  endif()
  foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND hashes ${hash})
    list(APPEND entries "  \"${file}\": {sha256: \"${hash}\", kept: \"${kept}\"},\n")
  endforeach()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
list(JOIN entries "" entries)
file(WRITE ${WORK}/site_files.js
  "// This version of the site, as the build wrote it.\n"
  "export const CacheName = \"tobbel-${version}\";\n"
  "export const Files = {\n${entries}};\n")
execute_process(
  COMMAND ${ESBUILD} ${SOURCE} --bundle --format=iife --minify --target=es2020
    --alias:site_files=${WORK}/site_files.js "--banner:js=\"use strict\";" --log-level=warning
    --outfile=${SITE}/service_worker.js
  COMMAND_ERROR_IS_FATAL ANY)
