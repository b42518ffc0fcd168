// Writes the images that the Windows test embeds in its module into the folder argv[1]: one named
// as a double-resolution image, one named plainly that the embedding marks as double resolution.

#include "EditorTestSupport.h"

int main(int argc, char** argv)
{
  if (argc != 2)
    return 1;
  const std::filesystem::path dir = argv[1];
  editor_test::WriteStrip(dir / "Strip@2x.png", 47, 94, 2, editor_test::FrameColor);
  editor_test::WriteStrip(dir / "Meter.png", 459, 1818, 101, editor_test::FrameColor);
  return 0;
}
