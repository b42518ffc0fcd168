// Quenvara built on its AAX base: the editor opened by the host through the GUI object, on the
// artwork embedded in the module; edits made in it reaching the host, also while a host thread and
// the audio thread are busy; and the module's entry points other than registration.

#include "EditorEdits.h"
#include "Quenvara.h"
#include "aax/AAX_Exports.h"
#include "aaxhost/Controller.h"
#include "iplug/aax/AAX_CEffectGUI_IPLUG.h"
#include "iplug/igraphics/IGraphicsWin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Request = aaxhost::Controller::Request;

// Each test gets a fresh parameters object made through the AAX factory and initialised against
// the recording controller, then a GUI object initialised with that parameters object, so the
// effect must exist before the GUI.
class QuenvaraAAX : public ::testing::Test
{
protected:
  void SetUp() override
  {
    effect.reset(iplug::AAX_CIPlugParameters::Create());
    ASSERT_EQ(effect->Initialize(&controller), AAX_SUCCESS);
    // Yields nullptr if the factory's object is not a Quenvara; the first test asserts on it, and
    // the others dereference plug directly.
    plug = dynamic_cast<Quenvara*>(effect.get());
    gui.reset(iplug::AAX_CEffectGUI_IPLUG::Create());
    ASSERT_EQ(gui->Initialize(effect.get()), AAX_SUCCESS);
  }

  aaxhost::Controller controller;
  std::unique_ptr<AAX_IEffectParameters> effect;
  Quenvara* plug = nullptr;
  std::unique_ptr<AAX_IEffectGUI> gui;
  // Only its address is used, as the parent handed to SetViewContainer; a null container instead
  // closes the editor.
  int parentWindow = 0;
};

TEST_F(QuenvaraAAX, TheHostsViewContainerOpensTheEditorOnTheEmbeddedArtwork)
{
  ASSERT_NE(plug, nullptr);
  AAX_Point size;
  EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
  // 881 by 440 units is half the 1762 by 880 pixels of Background.png, whose artwork is drawn at
  // double resolution.
  EXPECT_EQ(size.horz, 881.f);
  EXPECT_EQ(size.vert, 440.f);
  // The editor is only built once the host supplies a view container.
  EXPECT_EQ(plug->GetUI(), nullptr);

  EXPECT_EQ(gui->SetViewContainer(&parentWindow), AAX_SUCCESS);
  auto* ui = dynamic_cast<iplug::igraphics::IGraphicsWin*>(plug->GetUI());
  ASSERT_NE(ui, nullptr) << "the Windows graphics object";
  EXPECT_EQ(ui->GetWinModuleHandle(), gHINSTANCE);
  EXPECT_EQ(ui->NControls(), 32) << "background, 31 controls";
  EXPECT_TRUE(ui->LoadBitmap("Background.png").IsValid()) << "found among the module's resources";
  EXPECT_TRUE(plug->mEditorBuilt);

  // At scale 1.5 the width is 881 × 1.5 = 1321.5, and the view size reports it as 1321.
  ui->Resize(881, 440, 1.5f);
  EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
  EXPECT_EQ(size.horz, 1321.f);
  // Closing with a null container drops the graphics object, and reopening must bring back the
  // closed-with scale.
  EXPECT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);
  EXPECT_EQ(plug->GetUI(), nullptr);
  EXPECT_EQ(gui->SetViewContainer(&parentWindow), AAX_SUCCESS);
  EXPECT_EQ(plug->GetUI()->GetDrawScale(), 1.5f) << "reopened at the scale it was closed with";

  gui.reset();
  EXPECT_EQ(plug->GetUI(), nullptr) << "deleting the GUI object closes the editor";
}

TEST_F(QuenvaraAAX, ASliderDragReachesTheHostAsTouchSetRelease)
{
  ASSERT_EQ(gui->SetViewContainer(&parentWindow), AAX_SUCCESS);
  iplug::igraphics::IGraphics& ui = *plug->GetUI();
  const iplug::igraphics::IControl* slider = nullptr;
  ui.ForControlWithParam(kLWidth, [&](iplug::igraphics::IControl& control) { slider = &control; });
  ASSERT_NE(slider, nullptr);
  // The centre of the slider's rectangle, so the press lands on the control and the drag moves it
  // 20 units to the right.
  const float x = slider->GetRECT().MW(), y = slider->GetRECT().MH();

  ui.OnMouseDown(x, y, {.L = true});
  ui.OnMouseDrag(x + 20.f, y, 20.f, 0.f, {.L = true});
  ui.OnMouseUp(x + 20.f, y, {.L = true});
  const std::vector<Request> requests = controller.TakeRequests();
  ASSERT_GE(requests.size(), 3u);
  EXPECT_EQ(requests.front().kind, Request::kTouch);
  EXPECT_EQ(requests.back().kind, Request::kRelease);
  for (const Request& request : requests)
    EXPECT_EQ(request.paramID, "5") << "L-Width, parameter 4, is AAX parameter 5";
  EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const Request& r) { return r.kind == Request::kSetValue; }));
  double value = 0.;
  effect->GetParameterNormalizedValue("5", &value);
  EXPECT_GT(value, 0.5);
  // The entry before the final release is expected to be the last value set; this indexing relies
  // on the size of at least 3 asserted above.
  EXPECT_EQ(requests.end()[-2].value, value) << "the last value set is the parameter's";
}

// The host's main thread edits in the open editor and ticks while a host thread delivers values and
// restores the chunk and the audio thread renders (run it under the thread sanitizer).
TEST_F(QuenvaraAAX, EditsInTheEditorWhileTheHostAndTheAudioThreadsRun)
{
  // Only the audio thread has a fixed length, 1000 blocks of 64 frames; the host thread and the
  // main loop below run until it sets done.
  constexpr int kBlocks = 1000, kBlockSize = 64;
  ASSERT_EQ(gui->SetViewContainer(&parentWindow), AAX_SUCCESS);
  iplug::igraphics::IGraphics& ui = *plug->GetUI();
  // The chunk buffer holds one double per parameter, filled once with the state before the threads
  // start; the host thread writes it back every 29th iteration.
  std::vector<char> saved(kNumParams * sizeof(double));
  AAX_SPlugInChunk chunk;
  chunk.fSize = static_cast<int32_t>(saved.size());
  chunk.fData = saved.data();
  const AAX_CTypeID chunkID = static_cast<AAX_CTypeID>(plug->GetUniqueID());
  ASSERT_EQ(effect->GetChunk(chunkID, &chunk), AAX_SUCCESS);
  std::atomic<bool> done{false};

  std::thread audio([&] {
    std::vector<float> l(kBlockSize, 0.25f), r(kBlockSize, -0.25f);
    // Inputs and outputs share the same buffers, so each block renders in place.
    float* channels[] = {l.data(), r.data()};
    int32_t frames = kBlockSize;
    AAX_SIPlugRenderInfo info;
    info.mAudioInputs = channels;
    info.mAudioOutputs = channels;
    info.mNumSamples = &frames;
    info.mEffectParameters = effect.get();
    for (int i = 0; i < kBlocks; i++)
      plug->RenderAudio(&info);
    done = true;
  });
  std::thread host([&] {
    // (i % 50) / 50 sweeps 0 to 0.98 in steps of 0.02, and (i % 3) / 2 cycles #Bands through 0,
    // 0.5 and 1.
    for (int i = 0; !done; i++)
    {
      effect->UpdateParameterNormalizedValue("3", (i % 50) / 50.); // LMXovr
      if (i % 7 == 0)
        effect->UpdateParameterNormalizedValue("1", (i % 3) / 2.); // #Bands
      if (i % 29 == 0)
        effect->SetChunk(chunkID, &chunk);
    }
  });
  for (int i = 0; !done; i++)
  {
    // The drag direction flips every iteration, so both controls wobble by 5 units instead of
    // running to an end.
    for (int paramIdx : {kLWidth, kMHXovr})
      DragControl(ui, paramIdx, i % 2 ? 5.f : -5.f);
    effect->TimerWakeup();
    ui.Draw();
  }
  audio.join();
  host.join();
  // One more tick once every thread has joined, with nothing else touching the plug-in.
  effect->TimerWakeup();

  // The crossover rule is only checked when #Bands ends at 0; both values are compared at float
  // precision.
  if (plug->GetParam(kBands)->Value() == 0.)
  {
    EXPECT_GE(static_cast<float>(plug->GetParam(kMHXovr)->Value()), 2.f * static_cast<float>(plug->GetParam(kLMXovr)->Value()))
      << "three bands keep their crossovers an octave apart";
  }
}

TEST_F(QuenvaraAAX, TheModuleCanUnloadOnceItsObjectsAreGone)
{
  // While any object lives the answer is 1; only after both the GUI and the parameters object are
  // gone is it AAX_SUCCESS.
  EXPECT_EQ(ACFCanUnloadNow(), 1);
  gui.reset();
  EXPECT_EQ(ACFCanUnloadNow(), 1) << "the parameters object still lives";
  effect.reset();
  EXPECT_EQ(ACFCanUnloadNow(), AAX_SUCCESS);
}

TEST(QuenvaraAAXModule, EntryPointsBesideRegistration)
{
  uint64_t version = 0;
  EXPECT_EQ(ACFGetSDKVersion(&version), AAX_SUCCESS);
  // The reported SDK version is 1 shifted into the upper 32 bits.
  EXPECT_EQ(version, uint64_t{1} << 32);
  EXPECT_EQ(ACFGetSDKVersion(nullptr), AAX_ERROR_NULL_OBJECT);

  // Both out-pointers start non-null so the test can see the failing calls clear them to nullptr.
  void* component = &version;
  EXPECT_EQ(ACFRegisterComponent(0, &component), AAX_ERROR_UNIMPLEMENTED);
  EXPECT_EQ(component, nullptr);
  void* factory = &version;
  EXPECT_EQ(ACFGetClassFactory("any", &factory), AAX_ERROR_UNIMPLEMENTED);
  EXPECT_EQ(factory, nullptr);
  EXPECT_EQ(ACFRegisterComponent(0, nullptr), AAX_ERROR_UNIMPLEMENTED);
  EXPECT_EQ(ACFStartup(nullptr), AAX_SUCCESS);
  EXPECT_EQ(ACFRegisterPlugin(nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(ACFShutdown(), AAX_SUCCESS);
}

} // namespace
