# Installs Tobbel as a desktop game (menu entry, icons, manual pages, copyright and
# changelog) and packs the same files into a Debian package: `cpack -G DEB`.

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
tobbel_compress(${packaging_source}/changelog ${packaging_build}/changelog)

add_custom_target(desktop_files ALL DEPENDS ${icon_files} ${compressed_files})

install(FILES ${packaging_source}/tobbel.desktop DESTINATION share/applications)
foreach(size IN LISTS icon_sizes)
  install(FILES ${packaging_build}/icons/tobbel-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME tobbel.png)
endforeach()
install(FILES ${packaging_build}/man/tobbel.6.gz DESTINATION share/man/man6)
install(FILES ${packaging_build}/man/nl/tobbel.6.gz DESTINATION share/man/nl/man6)
install(FILES ${packaging_source}/copyright ${packaging_build}/changelog.gz DESTINATION share/doc/tobbel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tobbel)
set(CPACK_PACKAGE_VENDOR "Tobbel maintainers")
set(CPACK_PACKAGE_CONTACT "Tobbel maintainers <maintainers@users.noreply.c-seed-deaf022f.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "question game for children with a wooden puppet")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Tobbel is a small question game for children, all in Dutch. A wooden puppet\n"
  "stands on a 640x480, 16-colour screen and asks thirteen questions, which the\n"
  "player answers in its voice with a digit key or a click of the mouse. Every\n"
  "lie makes the puppet's nose grow, sometimes with twigs and leaves, until a\n"
  "bird lands on it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Reading aloud loads eSpeak NG's Dutch voice when it is switched on; the game plays without.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libespeak-ng1, espeak-ng-data")
# Debian keeps the programs of games in /usr/games.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianGamesFolder.cmake)
include(CPack)
