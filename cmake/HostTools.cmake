# The programs that run while the game is built, built for the build machine with its
# own compiler (what emcc makes runs only in a JavaScript engine). They are imported as
# make_stroked_font, make_icons, make_test_facts, make_page_protocol and make_page_voice,
# so the rest of the build uses them by name.
include(ExternalProject)

set(host_tools_build ${CMAKE_BINARY_DIR}/host-tools)
set(host_tools make_stroked_font make_icons make_test_facts make_page_protocol make_page_voice)
set(host_tool_files)
foreach(tool IN LISTS host_tools)
  set(tool_file ${host_tools_build}/tools/${tool})
  list(APPEND host_tool_files ${tool_file})
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${tool_file})
  add_dependencies(${tool} host_tools)
endforeach()

ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${host_tools_build}
  # Built as the default preset builds them.
  CMAKE_ARGS -DTOBBEL_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOBBEL_WERROR=${TOBBEL_WERROR}
    -DCMAKE_TOOLCHAIN_FILE= -DCMAKE_CROSSCOMPILING_EMULATOR=
  # Configured again first: a build folder made before a tool was added knows no target
  # for it, and asking for that target fails before the build would configure itself.
  BUILD_COMMAND ${CMAKE_COMMAND} ${host_tools_build}
  COMMAND ${CMAKE_COMMAND} --build ${host_tools_build} --target ${host_tools}
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${host_tool_files}
  INSTALL_COMMAND "")
