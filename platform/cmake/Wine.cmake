# iplug_add_wine_test(<name> <windows program> [<argument>...])
#
# A test that runs a Windows program, cross-built with the MinGW-w64 toolchain, under Debian's
# wine64 (installed by tools/setup.sh --windows; it lives in wine's library folder, not on PATH):
# in a wine prefix of this build's own, made on the first run, with no display and no wine chatter.
# Paths handed to the program are Windows paths: Z: followed by the Linux path.
find_program(WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)

function(iplug_add_wine_test name program)
  add_test(NAME ${name} COMMAND ${WINE64} ${program} ${ARGN})
  # No Mono or Gecko for .NET and HTML: nothing here needs them, and wine would offer to install them.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml="
    RESOURCE_LOCK wineprefix)
endfunction()
