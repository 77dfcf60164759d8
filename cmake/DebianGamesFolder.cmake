# Run by CPack on the files it is about to pack: the game's program moves from bin/ to
# games/, where Debian keeps the programs of games. The menu entry finds it on the path.
set(prefix "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(RENAME "${prefix}/bin" "${prefix}/games")
