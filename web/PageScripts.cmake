# Writes the site's page from its template with the program's page side and the page's
# own script written in, so that the page needs no other request for them.
#   cmake -DTEMPLATE=<index.html> "-DPROGRAM=<scripts>" "-DPAGE=<scripts>" -DOUTPUT=<file> -P PageScripts.cmake
foreach(script IN ITEMS PROGRAM PAGE)
  set(TOBBEL_${script}_SCRIPT "")
  foreach(part IN LISTS ${script})
    file(READ ${part} text)
    string(APPEND TOBBEL_${script}_SCRIPT "${text}")
  endforeach()
endforeach()
foreach(script IN ITEMS "${TOBBEL_PROGRAM_SCRIPT}" "${TOBBEL_PAGE_SCRIPT}")
  # The HTML parser ends a script at "</script" in any case.
  string(TOLOWER "${script}" script)
  string(FIND "${script}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "A script written into the page may not contain </script")
  endif()
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
