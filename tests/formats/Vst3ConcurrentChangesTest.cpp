// Parameter changes arriving through the VST3 wrapper on three threads at once, in bursts, from a
// host that keeps its own copy of every value as JUCE-based hosts do (the plug-in's own edits go
// back to the processor with the next block). The audio thread's blocks carry mid/high crossover
// automation (160 Hz and 8 kHz in turn), band counts and program changes; the UI thread drags the
// low/mid crossover in the open editor and ticks the host's run loop; a host thread loads a state
// saved earlier. After each burst, with the threads stopped, one more block and one tick run; then
// each crossover filter must hold the design of its parameter's value, and the values the host reads
// back must be those the processor holds, keep three bands' crossovers an octave apart, and make a
// steady signal sound as through a fresh instance given them.
//
// The class is made in this program, through a factory of the test's own, so that the test reaches
// the Quenvara object: its filters, and its editor, opened offscreen as a view would open it, on the
// bundle's artwork (without it the controls have no size, and a drag finds none).

#include "BurstChecks.h"
#include "EditorEdits.h"
#include "Vst3Fixture.h"
#include "Vst3InProgram.h"
#include "iplug/igraphics/IGraphicsMac.h"
#include "vst3host/HostParameters.h"

#include <cstring>
#include <sstream>

namespace vst3test {
namespace {

using formattest::kVoicing;

constexpr double kSampleRate = 44100.;
constexpr int kBlockSize = 64;

class ConcurrentChangesTest : public Vst3Test
{
protected:
  void SetUp() override
  {
    factory = MakeInProgramFactory(classInfo.cid);
    ASSERT_NE(factory, nullptr);
    plugin = MakeStarted(context, handler);
    plug = dynamic_cast<Quenvara*>(plugin->component);
    ASSERT_NE(plug, nullptr);
    iplug::igraphics::RegisterBundle(quenvara::kBundleID, QUENVARA_VST3_BUNDLE);
    plug->OpenWindow(nullptr);
    host = std::make_unique<vst3host::HostParameters>(*plugin->controller, handler);
  }

  void TearDown() override
  {
    if (plug)
      plug->CloseWindow();
    host.reset();
    plugin.reset();
    if (factory)
      factory->release();
  }

  std::unique_ptr<vst3host::PluginInstance> MakeStarted(vst3host::HostContext& hostContext,
                                                        vst3host::ComponentHandler& hostHandler)
  {
    auto instance = std::make_unique<vst3host::PluginInstance>(factory, classInfo.cid, hostContext, hostHandler);
    instance->setup(kSampleRate, kBlockSize, kSample32);
    instance->start();
    return instance;
  }

  /** A block with the automation already in changes and the host's queued values. */
  void Block()
  {
    host->queueForNextBlock(changes);
    float* inputs[2] = {mIn.at(0, 0), mIn.at(1, 0)};
    float* outputs[2] = {mOut.at(0, 0), mOut.at(1, 0)};
    plugin->process(inputs, outputs, kBlockSize, &changes);
  }

  /** A tick of the host's run loop; a restart makes the host read every value back. */
  void Tick()
  {
    context.runLoop.tick();
    if (!handler.takeRestarts().empty())
      host->reload();
  }

  /** Loads a state as a host does: component, then controller, then its own copy of the values. */
  void Restore(const std::vector<char>& state)
  {
    vst3host::MemoryStream forComponent(state), forController(state);
    plugin->component->setState(&forComponent);
    plugin->controller->setComponentState(&forController);
    host->reload();
  }

  /** The host sets the voicing where a program change has moved it; true when it set anything. */
  bool Voice()
  {
    bool set = false;
    for (auto [paramIdx, value] : kVoicing)
      if (plugin->controller->normalizedParamToPlain(paramIdx, plugin->controller->getParamNormalized(paramIdx)) !=
          value)
      {
        host->set(paramIdx, Normalized(*plugin, paramIdx, value));
        set = true;
      }
    return set;
  }

  /** Each filter's design against the one its parameter's value gives. */
  std::string FilterFaults() const
  {
    LowpassFilter2 lm;
    HighpassFilter2 mh;
    lm.SetFilter(static_cast<float>(kSampleRate), kCrossoverQ, static_cast<float>(plug->GetParam(kLMXovr)->Value()));
    mh.SetFilter(static_cast<float>(kSampleRate), kCrossoverQ, static_cast<float>(plug->GetParam(kMHXovr)->Value()));
    constexpr size_t kDesign = 9 * sizeof(float); // a filter record's design fields come first
    std::string faults;
    if (std::memcmp(plug->mLMFilter.get(), &lm, kDesign) != 0)
      faults += "the low/mid filter holds another design than its parameter's; ";
    if (std::memcmp(plug->mMHFilter.get(), &mh, kDesign) != 0)
      faults += "the mid/high filter holds another design than its parameter's; ";
    return faults;
  }

  /** The host reads every value back, as after a restart; in display units. */
  std::vector<double> HostValues()
  {
    host->reload();
    std::vector<double> values(kNumParams);
    for (int i = 0; i < kNumParams; i++)
      values[i] = plugin->controller->normalizedParamToPlain(i, host->get(i));
    return values;
  }

  /** Values the host reads that the processor does not hold, compared in the single precision the
   *  engine takes them in (a value read back through its normalised form may differ in its last bit). */
  std::string ValueFaults(const std::vector<double>& values) const
  {
    std::ostringstream out;
    for (int i = 0; i < kNumParams; i++)
      if (const double own = plug->GetParam(i)->Value(); static_cast<float>(own) != static_cast<float>(values[i]))
        out << plug->GetParam(i)->GetName() << ": the host reads " << values[i] << ", the processor holds " << own
            << "; ";
    return out.str();
  }

  /** A steady signal through the plug-in and through a fresh instance given the values. */
  double SteadyDifference(const std::vector<double>& values)
  {
    vst3host::HostContext freshContext;
    vst3host::ComponentHandler freshHandler;
    auto fresh = MakeStarted(freshContext, freshHandler);
    std::vector<char> state(kStateSize, 0); // the host bypass off
    std::memcpy(state.data(), values.data(), kNumParams * sizeof(double));
    vst3host::MemoryStream stream(state);
    EXPECT_EQ(fresh->component->setState(&stream), kResultOk);

    Stereo<float> in(formattest::kSteadyFrames, kSampleRate), out(in.frames()), expected(in.frames());
    Process(*plugin, in, out, kBlockSize);
    Process(*fresh, in, expected, kBlockSize);
    return formattest::SettledDifference(out, expected);
  }

  CPluginFactory* factory = nullptr;
  std::unique_ptr<vst3host::PluginInstance> plugin;
  Quenvara* plug = nullptr;
  std::unique_ptr<vst3host::HostParameters> host;

private:
  Stereo<float> mIn{kBlockSize, kSampleRate}, mOut{kBlockSize};
};

TEST_F(ConcurrentChangesTest, LeaveThePluginAsTheValuesTheHostReadsSay)
{
  iplug::igraphics::IGraphics& ui = *plug->GetUI();
  const ParamValue mhLow = Normalized(*plugin, kMHXovr, 160.), mhHigh = Normalized(*plugin, kMHXovr, 8000.);
  const double lmBefore = plug->GetParam(kLMXovr)->Value();
  DragControl(ui, kLMXovr, -20.f);
  ASSERT_NE(plug->GetParam(kLMXovr)->Value(), lmBefore) << "a drag in the editor reaches the parameter";
  Voice();
  Block();
  Tick();
  const std::vector<char> saved = State(*plugin);

  Bursts threads({
    [&](std::mt19937& random) { // the audio thread: automation with each block
      for (int n = Between(random, 1, 64), i = 0; i < n; i++)
      {
        changes.add(kMHXovr, i % 2 ? mhHigh : mhLow);
        if (i % 16 == 5)
          changes.add(kBands, Between(random, 0, 2) / 2.);
        if (i % 32 == 13)
          changes.add(kPresetParam, Between(random, 0, kNumPresets - 1) / (kNumPresets - 1.));
        Block();
      }
    },
    [&](std::mt19937& random) { // the UI thread: the host's ticks, and drags in the editor
      for (int n = Between(random, 1, 256), i = 0; i < n; i++)
      {
        if (i % 8 == 0)
          Tick();
        DragControl(ui, kLMXovr, static_cast<float>(Between(random, -60, 60)));
      }
    },
    [&](std::mt19937& random) { // a host thread: the state saved earlier, loaded again
      for (int n = Between(random, 0, 2), i = 0; i < n; i++)
        Restore(saved);
    },
  });

  formattest::RunBursts(threads, 300, [&] {
    Block();
    Tick();
    std::string faults = FilterFaults();
    if (Voice())
    {
      Block();
      Tick();
    }
    const std::vector<double> values = HostValues();
    return faults + ValueFaults(values) + formattest::OctaveRuleFault(values) +
           formattest::SteadyFault(SteadyDifference(values));
  });
}

} // namespace
} // namespace vst3test
