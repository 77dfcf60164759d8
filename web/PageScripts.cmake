# Writes the site's page from its template with the page's script (the modules joined
# into one) written in, so that the page needs no other request for it.
#   cmake -DTEMPLATE=<index.html> -DSCRIPT=<script> -DOUTPUT=<file> -P PageScripts.cmake
file(READ ${SCRIPT} TOBBEL_PAGE_SCRIPT)
# The HTML parser ends a script at "</script" in any case.
string(TOLOWER "${TOBBEL_PAGE_SCRIPT}" script)
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "A script written into the page may not contain </script")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
