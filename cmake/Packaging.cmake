# Installs Tobbel as a desktop game (menu entry, icons, software centre entry, manual
# pages, copyright and changelog) and packs the same files into a Debian package:
# `cpack -G DEB`. `cmake --install` puts the program in bin/, to be found on the PATH;
# the package puts it in games/, where Debian keeps the programs of games.

include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_build ${PROJECT_BINARY_DIR}/packaging)

# The icons, drawn from the puppet's head while building.
set(icon_sizes 32 64 128 256)
set(icon_files)
foreach(size IN LISTS icon_sizes)
  list(APPEND icon_files ${packaging_build}/icons/tobbel-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND make_icons ${packaging_build}/icons ${icon_sizes}
  DEPENDS make_icons
  COMMENT "Drawing the desktop icons"
  VERBATIM)

# What software centres and desktops know Tobbel by: the software centre entry's name, and
# the menu entry's file name, which the entry's launchable names. A project without a
# domain of its own takes the form of its code host's.
set(app_id io.github.tobbel.tobbel)

# Who looks after the package, in the one place the package's Maintainer, the software
# centre entry's update contact, the copyright file's upstream contact and the
# changelog's sign-off take it from. A project without a domain of its own takes its
# address at its code host, the organisation its AppStream id names.
set(TOBBEL_MAINTAINER "Tobbel maintainers <tobbel@users.noreply.github.com>"
  CACHE STRING "The package's maintainer, as \"Name <address>\"")
if(NOT TOBBEL_MAINTAINER MATCHES "^[^<>]*[^<> ] <([^<> ]+@[^<> ]+)>$")
  message(FATAL_ERROR "TOBBEL_MAINTAINER is '${TOBBEL_MAINTAINER}', not \"Name <address>\"")
endif()
set(maintainer_address ${CMAKE_MATCH_1})

# The software centre's screenshots, rendered from the game while building. Software
# centres fetch them from where they are published: the entry names them under
# TOBBEL_SCREENSHOT_URL when it is set, and has none without it.
set(TOBBEL_SCREENSHOT_URL "" CACHE STRING "Where the screenshots in packaging/screenshots are published")
set(screenshot_files)
foreach(name IN ITEMS first-question lies closing)
  list(APPEND screenshot_files ${packaging_build}/screenshots/${name}.png)
endforeach()
add_custom_command(
  OUTPUT ${screenshot_files}
  COMMAND make_screenshots ${packaging_build}/screenshots
  DEPENDS make_screenshots
  COMMENT "Rendering the software centre's screenshots"
  VERBATIM)
set(metainfo_screenshots "")
if(TOBBEL_SCREENSHOT_URL)
  file(READ ${packaging_source}/screenshots.xml.in screenshots_template)
  string(CONFIGURE "${screenshots_template}" metainfo_screenshots @ONLY)
endif()
configure_file(${packaging_source}/tobbel.metainfo.xml.in ${packaging_build}/${app_id}.metainfo.xml @ONLY)

# Manual pages and the changelog go compressed as gzip -9n: smallest, and the same bytes
# on every build.
find_program(TOBBEL_GZIP gzip REQUIRED)
set(compressed_files)
function(tobbel_compress source output)
  add_custom_command(
    OUTPUT ${output}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    COMMAND ${TOBBEL_GZIP} -9nf ${output}
    DEPENDS ${source}
    VERBATIM)
  set(compressed_files ${compressed_files} ${output}.gz PARENT_SCOPE)
endfunction()
tobbel_compress(${packaging_source}/tobbel.6 ${packaging_build}/man/tobbel.6)
tobbel_compress(${packaging_source}/tobbel.nl.6 ${packaging_build}/man/nl/tobbel.6)
configure_file(${packaging_source}/copyright.in ${packaging_build}/copyright @ONLY)
configure_file(${packaging_source}/changelog.in ${packaging_build}/changelog @ONLY)
tobbel_compress(${packaging_build}/changelog ${packaging_build}/doc/changelog)

add_custom_target(desktop_files ALL DEPENDS ${icon_files} ${screenshot_files} ${compressed_files})

# The program: in bin/ for an install, in games/ for the package, each its own component.
# Stripped (`cmake --install --strip`, and always in the package) as Debian strips a
# program: its symbols, and the compiler's notes of its own name and version.
function(tobbel_install_program destination component)
  install(TARGETS tobbel RUNTIME DESTINATION ${destination} COMPONENT ${component} ${ARGN})
  set(program "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:tobbel>")
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note \"${program}\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()" COMPONENT ${component} ${ARGN})
endfunction()
tobbel_install_program(${CMAKE_INSTALL_BINDIR} program)
tobbel_install_program(games debian_package EXCLUDE_FROM_ALL)
# What lintian is told of the package, with the reasons.
install(FILES ${packaging_source}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME tobbel COMPONENT debian_package EXCLUDE_FROM_ALL)

install(FILES ${packaging_source}/tobbel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  RENAME ${app_id}.desktop COMPONENT desktop)
install(FILES ${packaging_build}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT desktop)
foreach(size IN LISTS icon_sizes)
  install(FILES ${packaging_build}/icons/tobbel-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tobbel.png COMPONENT desktop)
endforeach()
install(FILES ${packaging_build}/man/tobbel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT desktop)
install(FILES ${packaging_build}/man/nl/tobbel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/nl/man6 COMPONENT desktop)
install(FILES ${packaging_build}/copyright ${packaging_build}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT desktop)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tobbel)
set(CPACK_PACKAGE_VENDOR "Tobbel maintainers")
set(CPACK_PACKAGE_CONTACT "${TOBBEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "question game for children with a wooden puppet")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Tobbel is a small question game for children, all in Dutch. A wooden puppet\n"
  "stands on a 640x480, 16-colour screen and asks thirteen questions, which the\n"
  "player answers in its voice with a digit key or a click of the mouse. Every\n"
  "lie makes the puppet's nose grow, sometimes with twigs and leaves, until a\n"
  "bird lands on it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The package holds the desktop's files, and its own: the program in games/ and what
# lintian is told.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};tobbel;desktop;/"
  "${PROJECT_BINARY_DIR};tobbel;debian_package;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Reading aloud loads eSpeak NG's Dutch voice when it is switched on; the game plays
# without. On Wayland the window's title bar is drawn by a libdecor plugin; without one the
# window has none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libespeak-ng1, espeak-ng-data, libdecor-0-plugin-1-cairo")
include(CPack)
