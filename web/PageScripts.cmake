# Writes the site's page from its template with the program's script and the page's own
# written in, so that the page needs no other request for them.
#   cmake -DTEMPLATE=<index.html> -DPROGRAM=<tobbel.js> -DPAGE=<page.js> -DOUTPUT=<file> -P PageScripts.cmake
file(READ ${PROGRAM} TOBBEL_PROGRAM_SCRIPT)
file(READ ${PAGE} TOBBEL_PAGE_SCRIPT)
foreach(script IN ITEMS "${TOBBEL_PROGRAM_SCRIPT}" "${TOBBEL_PAGE_SCRIPT}")
  # The HTML parser ends a script at "</script" in any case.
  string(TOLOWER "${script}" script)
  string(FIND "${script}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "A script written into the page may not contain </script")
  endif()
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
