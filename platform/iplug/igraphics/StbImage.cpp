// stb_image's decoder, compiled in here so a module needs no stb library at run time.

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
