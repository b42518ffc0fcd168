// quenvara-editor-snapshot: opens Quenvara's editor offscreen on the bundle's artwork, in a saved
// state (the one quenvara-render wrote after the demo's render) or the defaults, plays a second of
// the embedded test signal so the meters have something to show, and writes the window as a PNG.
// It drives the plug-in object directly: no window system is needed.

#include "Quenvara.h"
#include "render/StereoBuffer.h"
#include "vst3host/MemoryStream.h"

#include "iplug/igraphics/IGraphics.h"
#include "iplug/igraphics/IGraphicsMac.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBlockFrames = 512;

void PlayTestSignal(iplug::Plugin& plug, double sampleRate)
{
  const StereoBuffer signal = MakeTestSignal(sampleRate, 1.);
  std::vector<double> left(kBlockFrames), right(kBlockFrames);
  double* channels[] = {left.data(), right.data()};
  for (int start = 0; start < signal.frames(); start += kBlockFrames)
  {
    const int n = std::min(kBlockFrames, signal.frames() - start);
    std::copy_n(signal.channels[0].begin() + start, n, left.begin());
    std::copy_n(signal.channels[1].begin() + start, n, right.begin());
    plug.ProcessBlock(channels, channels, n);
  }
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 3 && argc != 4)
  {
    std::fprintf(stderr, "usage: %s <Quenvara.vst3 bundle> <output.png> [state file]\n", argv[0]);
    return 2;
  }
  iplug::igraphics::RegisterBundle(quenvara::kBundleID, argv[1]);

  std::unique_ptr<iplug::Plugin> plug(iplug::MakePlug({}));
  plug->OnParamReset(iplug::kReset);
  if (argc == 4)
  {
    std::ifstream file(argv[3], std::ios::binary);
    vst3host::MemoryStream state(std::vector<char>(std::istreambuf_iterator<char>(file), {}));
    if (!file || plug->setState(&state) != Steinberg::kResultOk)
    {
      std::fprintf(stderr, "%s is not a state of this plug-in\n", argv[3]);
      return 1;
    }
  }
  plug->OnReset();
  plug->OpenWindow(nullptr);
  PlayTestSignal(*plug, plug->GetSampleRate());
  plug->OnTimer();

  iplug::igraphics::IGraphics* ui = plug->GetUI();
  ui->Draw();
  if (!ui->WritePNG(argv[2]))
  {
    std::fprintf(stderr, "could not write %s\n", argv[2]);
    return 1;
  }
  std::printf("Editor:   %s (%d x %d)\n", argv[2], ui->WindowWidth(), ui->WindowHeight());
  return 0;
}
