# Adds the built-in stroked font, generated at build time, to the graphics library.
