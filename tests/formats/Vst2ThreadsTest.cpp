// A host thread changing parameters (the band count and the crossovers among them) and programs,
// the audio thread processing, and the UI thread sending idle calls while the plug-in's own ticks
// run too, all at once: run under the thread sanitizer, this shows nothing they share is a race.
// Then the same with the editor open and edited on the UI thread.

#include "Vst2Fixture.h"

#include "EditorEdits.h"

#include <atomic>
#include <thread>

namespace vst2test {
namespace {

using ThreadsTest = Vst2Test;

TEST_F(ThreadsTest, HostAudioAndUIThreadsAtOnce)
{
  constexpr int kBlocks = 1500, kBlockSize = 64;
  auto plugin = MakeStarted(44100.f, kBlockSize);
  std::atomic<bool> done{false};

  std::thread audio([&] {
    Stereo<float> in(kBlockSize), out(kBlockSize);
    float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
    float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
    for (int i = 0; i < kBlocks; i++)
    {
      plugin->setParameter(kLWidth, (i % 9) / 8.f); // automation, as Ardour plays it
      plugin->process(inputs, outputs, kBlockSize);
    }
    done = true;
  });
  std::thread hostThread([&] {
    for (int i = 0; !done; i++)
    {
      plugin->setParameter(kLMXovr, (i % 50) / 50.f);
      plugin->setParameter(kMHXovr, (i % 31) / 30.f);
      if (i % 7 == 0)
        plugin->setParameter(kBands, (i % 3) / 2.f);
      if (i % 97 == 0)
        plugin->dispatch(effSetProgram, 0, i % kNumPresets);
      plugin->text(effGetParamDisplay, kMHXovr);
      plugin->text(effGetProgramName);
    }
  });
  while (!done)
    plugin->idle();
  audio.join();
  hostThread.join();
  plugin->dispatch(effMainsChanged, 0, 0);
  plugin->idle();

  if (plugin->getParameter(kBands) == 0.f)
  {
    DirectQuenvara values;
    const double lm = values.GetParam(kLMXovr)->FromNormalized(plugin->getParameter(kLMXovr));
    const double mh = values.GetParam(kMHXovr)->FromNormalized(plugin->getParameter(kMHXovr));
    EXPECT_GE(static_cast<float>(mh), 2.f * static_cast<float>(lm)) << "three bands keep their crossovers an octave apart";
  }
}

// A VST2 host cannot open the editor on this platform yet, so the instance is made in this program
// as the entry point makes it, and its editor opened offscreen, as a window would open it.
TEST_F(ThreadsTest, WithTheEditorOpenAndEditedOnTheUIThread)
{
  constexpr int kBlocks = 1000, kBlockSize = 64;
  auto* plug = new Quenvara(iplug::InstanceInfo{Host::callback});
  plug->EnsureDefaultPreset();
  AEffect* effect = &plug->GetAEffect();
  effect->resvd1 = reinterpret_cast<VstIntPtr>(&host);
  auto dispatch = [effect](VstInt32 opcode, VstIntPtr value = 0, float opt = 0.f) {
    return effect->dispatcher(effect, opcode, 0, value, nullptr, opt);
  };
  dispatch(effOpen);
  dispatch(effSetSampleRate, 0, 44100.f);
  dispatch(effSetBlockSize, kBlockSize);
  dispatch(effMainsChanged, 1);
  plug->OpenWindow(nullptr);
  iplug::igraphics::IGraphics& ui = *plug->GetUI();
  std::atomic<bool> done{false};

  std::thread audio([&] {
    Stereo<float> in(kBlockSize), out(kBlockSize);
    float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
    float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
    for (int i = 0; i < kBlocks; i++)
    {
      effect->setParameter(effect, kMWidth, (i % 9) / 8.f);
      effect->processReplacing(effect, inputs, outputs, kBlockSize);
    }
    done = true;
  });
  std::thread hostThread([&] {
    for (int i = 0; !done; i++)
    {
      effect->setParameter(effect, kLMXovr, (i % 50) / 50.f);
      if (i % 7 == 0)
        effect->setParameter(effect, kBands, (i % 3) / 2.f);
      if (i % 97 == 0)
        dispatch(effSetProgram, i % kNumPresets);
    }
  });
  // The UI thread drags the low width and the mid/high crossover up and down, and draws.
  for (int i = 0; !done; i++)
  {
    for (int paramIdx : {kLWidth, kMHXovr})
      DragControl(ui, paramIdx, i % 2 ? 5.f : -5.f);
    dispatch(effEditIdle);
    ui.Draw();
  }
  audio.join();
  hostThread.join();
  dispatch(effMainsChanged, 0);
  dispatch(effEditIdle);

  if (plug->GetParam(kBands)->Value() == 0.)
  {
    EXPECT_GE(static_cast<float>(plug->GetParam(kMHXovr)->Value()), 2.f * static_cast<float>(plug->GetParam(kLMXovr)->Value()))
      << "three bands keep their crossovers an octave apart";
  }
  plug->CloseWindow();
  dispatch(effClose);
}

} // namespace
} // namespace vst2test
