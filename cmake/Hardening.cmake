# Debian's hardening, as dpkg-buildflags gives it to a package built with hardening=+all:
# buffer functions checked against the sizes the compiler knows (fortify, which needs an
# optimised build), the stack protector, format strings checked, and the relocations
# read-only once the program has started (relro, bindnow). Position independence is the
# compiler's own default. Not in the sanitizers' builds: fortify's checked functions
# would go past what the sanitizers watch.
if(EMSCRIPTEN OR TOBBEL_SANITIZE OR TOBBEL_SANITIZE_THREADS)
  return()
endif()
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(-Wl,-z,relro -Wl,-z,now)
