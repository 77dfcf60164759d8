# Adds the built-in stroked font, generated at build time, to the graphics library.
find_file(TOBBEL_HERSHEY_FONT rowmand.jhf PATHS /usr/share/hershey-fonts NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  DOC "The Hershey font the built-in stroked font is made from")
if(NOT EXISTS "${TOBBEL_HERSHEY_FONT}")
  message(FATAL_ERROR "The Hershey font rowmand.jhf is missing from /usr/share/hershey-fonts. "
    "Install the Debian package hershey-fonts-data (apt-get install hershey-fonts-data).")
endif()

set(stroked_font_source ${CMAKE_CURRENT_BINARY_DIR}/stroked_font_data.cpp)
add_custom_command(
  OUTPUT ${stroked_font_source}
  COMMAND make_stroked_font ${TOBBEL_HERSHEY_FONT} ${stroked_font_source}
  DEPENDS make_stroked_font ${TOBBEL_HERSHEY_FONT}
  COMMENT "Making the stroked font from ${TOBBEL_HERSHEY_FONT}"
  VERBATIM)
target_sources(graphics PRIVATE ${stroked_font_source})
