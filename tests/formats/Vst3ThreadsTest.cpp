// A host thread on the controller, the audio thread processing automation, presets and bypass, and
// the UI thread ticking, all at once (run it under the thread sanitizer): the host's run loop ticking
// on the test's thread, or the plug-in's own timer when the host offers no run loop. Then the same
// with the editor open and edited on the UI thread, and restores from the host thread.

#include "Vst3Fixture.h"
#include "Vst3InProgram.h"
#include "EditorEdits.h"
#include "iplug/igraphics/IGraphicsMac.h"
#include "vst3/ustring.h"

#include <atomic>
#include <functional>
#include <thread>

namespace vst3test {
namespace {

class ThreadsTest : public Vst3Test, public ::testing::WithParamInterface<bool>
{
protected:
  static constexpr int kBlockSize = 64;

  /** The audio thread: blocks of kBlockSize, each with the changes automation adds for it; done is
   *  set after the last. */
  static std::thread AudioThread(vst3host::PluginInstance& plugin, int nBlocks, std::atomic<bool>& done,
                                 std::function<void(int block, vst3host::ParameterChanges&)> automation)
  {
    return std::thread([&plugin, nBlocks, &done, automation] {
      vst3host::ParameterChanges blockChanges;
      Stereo<float> in(kBlockSize), out(kBlockSize);
      float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
      float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
      for (int i = 0; i < nBlocks; i++)
      {
        automation(i, blockChanges);
        plugin.process(inputs, outputs, kBlockSize, &blockChanges);
      }
      done = true;
    });
  }
};

TEST_P(ThreadsTest, HostAudioAndUIThreadsAtOnce)
{
  context.offersRunLoop = GetParam();
  auto plugin = MakeStarted(44100., kBlockSize, kSample32);
  std::atomic<bool> done{false};

  std::thread audio = AudioThread(*plugin, 1500, done, [](int i, vst3host::ParameterChanges& blockChanges) {
    blockChanges.add(kLMXovr, (i % 50) / 50.);
    blockChanges.add(kLWidth, (i % 9) / 8.);
    if (i % 7 == 0)
      blockChanges.add(kBands, (i % 3) / 2.);
    if (i % 97 == 0)
      blockChanges.add(kPresetParam, (i % 7) / 6.);
    if (i % 13 == 0)
      blockChanges.add(kBypassParam, i % 2);
  });
  std::thread host([&] {
    for (int i = 0; !done; i++)
    {
      plugin->controller->setParamNormalized(kLWidth + i % 3, (i % 11) / 10.);
      String128 text{};
      plugin->controller->getParamStringByValue(kMHXovr, plugin->controller->getParamNormalized(kMHXovr), text);
    }
  });
  while (!done)
    context.runLoop.tick();
  audio.join();
  host.join();
  context.runLoop.tick();
  plugin->stop();

  const std::vector<double> values = ValuesIn(State(*plugin));
  if (values[kBands] == 0.)
  {
    EXPECT_GE(static_cast<float>(values[kMHXovr]), 2.f * static_cast<float>(values[kLMXovr]))
      << "three bands keep their crossovers an octave apart";
  }
}

INSTANTIATE_TEST_SUITE_P(UIThread, ThreadsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "HostRunLoop" : "OwnTimer"; });

// The host has no view to open on this platform here, so the class is made in this program, through
// a factory of the test's own, and its editor opened offscreen, as a view would open it.
TEST_F(ThreadsTest, WithTheEditorOpenAndEditedOnTheUIThread)
{
  CPluginFactory* factory = MakeInProgramFactory(classInfo.cid);
  ASSERT_NE(factory, nullptr);
  auto plugin = std::make_unique<vst3host::PluginInstance>(factory, classInfo.cid, context, handler);
  plugin->setup(44100., kBlockSize, kSample32);
  plugin->start();
  auto* plug = dynamic_cast<Quenvara*>(plugin->component);
  ASSERT_NE(plug, nullptr);
  iplug::igraphics::RegisterBundle(quenvara::kBundleID, QUENVARA_VST3_BUNDLE); // the artwork: controls of their size
  plug->OpenWindow(nullptr);
  iplug::igraphics::IGraphics& ui = *plug->GetUI();
  const double before = plug->GetParam(kMHXovr)->Value();
  DragControl(ui, kMHXovr, -20.f);
  ASSERT_NE(plug->GetParam(kMHXovr)->Value(), before) << "a drag in the editor reaches the parameter";
  const std::vector<char> state = State(*plugin);
  std::atomic<bool> done{false};

  std::thread audio = AudioThread(*plugin, 1000, done, [](int i, vst3host::ParameterChanges& blockChanges) {
    blockChanges.add(kLMXovr, (i % 50) / 50.);
    if (i % 7 == 0)
      blockChanges.add(kBands, (i % 3) / 2.);
    if (i % 97 == 0)
      blockChanges.add(kPresetParam, (i % 7) / 6.);
  });
  std::thread host([&] {
    for (int i = 0; !done; i++)
    {
      plugin->controller->setParamNormalized(kMWidth, (i % 11) / 10.);
      if (i % 50 == 0)
      {
        vst3host::MemoryStream stream(state);
        plugin->component->setState(&stream);
      }
    }
  });
  // The UI thread drags the low width and the mid/high crossover up and down, ticks and draws.
  for (int i = 0; !done; i++)
  {
    for (int paramIdx : {kLWidth, kMHXovr})
      DragControl(ui, paramIdx, i % 2 ? 5.f : -5.f);
    context.runLoop.tick();
    ui.Draw();
  }
  audio.join();
  host.join();
  context.runLoop.tick();
  plug->CloseWindow();

  const std::vector<double> values = ValuesIn(State(*plugin));
  if (values[kBands] == 0.)
  {
    EXPECT_GE(static_cast<float>(values[kMHXovr]), 2.f * static_cast<float>(values[kLMXovr]))
      << "three bands keep their crossovers an octave apart";
  }
  plugin.reset();
  factory->release();
}

} // namespace
} // namespace vst3test
