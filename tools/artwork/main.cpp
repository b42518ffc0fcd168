// Draws the editor's images: quenvara_artwork <font file> <output folder>

#include "Artwork.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: %s <Poppins-Medium.ttf> <output folder>\n", argv[0]);
    return 2;
  }
  try
  {
    artwork::WriteArtwork(argv[1], argv[2]);
  }
  catch (const std::exception& e)
  {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
