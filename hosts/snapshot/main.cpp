// quenvara-editor-snapshot: opens Quenvara's editor offscreen on the bundle's artwork, plays a second
// of the embedded test signal so the meters have something to show, and writes the window as a PNG.
// The VST3 view has no window on this platform yet, so this drives the plug-in object directly.

#include "Quenvara.h"
#include "render/StereoBuffer.h"

#include "iplug/igraphics/IGraphics.h"
#include "iplug/igraphics/IGraphicsMac.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: %s <Quenvara.vst3 bundle> <output.png>\n", argv[0]);
    return 2;
  }
  iplug::igraphics::RegisterBundle(quenvara::kBundleID, argv[1]);

  std::unique_ptr<iplug::Plugin> plug(iplug::MakePlug({}));
  plug->OnParamReset(iplug::kReset);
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
