# iplug_add_wine_test(<name> [LAUNCHER <program>] <windows program> [<argument>...])
#
# A test that runs a Windows program, cross-built with the MinGW-w64 toolchain, under Debian's
# wine64 (installed by tools/setup.sh --windows; it lives in wine's library folder, not on PATH):
# in a wine prefix of this build's own, made on the first run, with no wine chatter, and with no
# display unless the LAUNCHER, which runs the command given to it, provides one.
# Paths handed to the program are Windows paths: Z: followed by the Linux path.
find_program(WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
find_program(WINESERVER NAMES wineserver64 wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)

function(iplug_add_wine_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LAUNCHER" "")
  if(ARG_LAUNCHER)
    # The wine server, and the desktop process it keeps on the display, end before the launcher's
    # display does.
    add_test(NAME ${name} COMMAND ${ARG_LAUNCHER} sh -c "\"$0\" \"$@\"; status=$?; '${WINESERVER}' -w; exit $status"
      ${WINE64} ${ARG_UNPARSED_ARGUMENTS})
  else()
    add_test(NAME ${name} COMMAND ${WINE64} ${ARG_UNPARSED_ARGUMENTS})
  endif()
  # No Mono or Gecko for .NET and HTML: nothing here needs them, and wine would offer to install them.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml="
    RESOURCE_LOCK wineprefix)
endfunction()
