# Debian's hardening, as dpkg-buildflags gives it to a package built with hardening=+all:
# buffer functions checked against the sizes the compiler knows (fortify), the stack
# protector, format strings checked, and the relocations read-only once the program has
# started (relro, bindnow). Position independence is the compiler's own default. In the
# optimised builds a player gets (fortify needs the optimiser), not in the sanitizers'
# builds: fortify's checked functions would go past what the sanitizers watch.
set(tobbel_hardened FALSE)
if(EMSCRIPTEN OR TOBBEL_SANITIZE OR TOBBEL_SANITIZE_THREADS
   OR NOT CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  return()
endif()
set(tobbel_hardened TRUE)
add_compile_definitions(_FORTIFY_SOURCE=2)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(-Wl,-z,relro -Wl,-z,now)
