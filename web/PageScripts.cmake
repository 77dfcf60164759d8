# Writes the site's page from its template with the program's page side and the page's
# own script written in, so that the page needs no other request for them.
#   cmake -DTEMPLATE=<index.html> "-DPROGRAM=<scripts>" "-DPAGE=<scripts>" -DOUTPUT=<file> -P PageScripts.cmake
# Each script is the parts of its list, one after the other.
function(join_scripts variable parts)
  set(joined "")
  foreach(part IN LISTS parts)
    file(READ ${part} text)
    string(APPEND joined "${text}")
  endforeach()
  set(${variable} "${joined}" PARENT_SCOPE)
endfunction()
join_scripts(TOBBEL_PROGRAM_SCRIPT "${PROGRAM}")
join_scripts(TOBBEL_PAGE_SCRIPT "${PAGE}")
foreach(script IN ITEMS "${TOBBEL_PROGRAM_SCRIPT}" "${TOBBEL_PAGE_SCRIPT}")
  # The HTML parser ends a script at "</script" in any case.
  string(TOLOWER "${script}" script)
  string(FIND "${script}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "A script written into the page may not contain </script")
  endif()
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
