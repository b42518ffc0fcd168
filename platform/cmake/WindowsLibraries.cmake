# The drawing libraries of the Windows build (cairo with FreeType, pixman, libpng, zlib): static,
# cross-built from Debian's source packages by tools/cross-libs.sh into the user's cache folder.
# They make the target PkgConfig::GRAPHICS, as pkg-config makes it on Linux.
set(QUENVARA_WINDOWS_LIBS "" CACHE PATH "Prefix of the cross-built drawing libraries; empty: tools/cross-libs.sh")
set(prefix ${QUENVARA_WINDOWS_LIBS})
if(NOT prefix)
  # Takes a minute on the first run on a machine, then answers from its cache.
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/cross-libs.sh
    OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()

set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
find_package(PkgConfig REQUIRED)
pkg_check_modules(GRAPHICS REQUIRED cairo freetype2)

add_library(PkgConfig::GRAPHICS INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::GRAPHICS INTERFACE ${GRAPHICS_STATIC_INCLUDE_DIRS})
# Static linking needs the private dependencies too, and cairo's own list lacks its Windows ones.
target_link_libraries(PkgConfig::GRAPHICS INTERFACE ${GRAPHICS_STATIC_LDFLAGS} gdi32 msimg32)

# stb is header-only: the Windows build reads Debian's copy through a folder that holds only it,
# not the rest of the system's headers.
set(STB_WINDOWS_INCLUDE_DIR ${CMAKE_BINARY_DIR}/stb-include)
file(MAKE_DIRECTORY ${STB_WINDOWS_INCLUDE_DIR})
file(CREATE_LINK /usr/include/stb ${STB_WINDOWS_INCLUDE_DIR}/stb SYMBOLIC)
