# iplug_windows_module(<target> OUTPUT_NAME <name> [SUFFIX <suffix>] EXPORTS <file.def>
#                      SOURCES <source>... LINK <library>...)
#
# A Windows plug-in module (a DLL; SUFFIX ".dll" unless given, e.g. ".aaxplugin") made of the sources
# and the libraries and object libraries to LINK, written to the top of the build folder. It
# exports what the .def file lists and nothing else, and is linked statically, C and C++ runtimes
# and threads included, so it needs no DLL beyond those every Windows system has: a host loads it
# from its own folder and would find no MinGW runtime DLL there. Resources are embedded with
# iplug_embed_resources.
function(iplug_windows_module target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "OUTPUT_NAME;SUFFIX;EXPORTS" "SOURCES;LINK")
  if(NOT ARG_SUFFIX)
    set(ARG_SUFFIX .dll)
  endif()
  add_library(${target} MODULE ${ARG_SOURCES} ${ARG_EXPORTS})
  target_link_libraries(${target} PRIVATE ${ARG_LINK} quenvara_warnings)
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${ARG_OUTPUT_NAME} PREFIX "" SUFFIX ${ARG_SUFFIX}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
