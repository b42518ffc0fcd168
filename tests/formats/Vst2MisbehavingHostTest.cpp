// VST2 hosts that close the plug-in at awkward moments: while it is still switched on, and while its
// UI tick is inside a call to the host. No crash, no leak, no use of the instance once it is gone
// (the sanitizer builds check), and what the plug-in still had to tell the host reaches it first.

#include "Vst2Fixture.h"
#include "vst2host/ClosingHost.h"

#include <algorithm>

namespace vst2test {
namespace {

using MisbehavingHostTest = Vst2Test;
using vst2host::ClosingHost;

TEST_F(MisbehavingHostTest, CloseWithoutSwitchingMainsOff)
{
  auto plugin = MakeStarted(44100.f, 256);
  Stereo<float> in(256), out(256);
  float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
  float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
  // Automation on the audio thread: the crossover it pushes waits for the UI tick to reach the host.
  plugin->setParameter(kLMXovr, Normalized(kLMXovr, 2000.));
  plugin->process(inputs, outputs, 256);
  plugin->close();

  const std::vector<Call> calls = TakeCalls();
  const std::vector<Call> pushed = Gesture(kMHXovr, Normalized(kMHXovr, 4000.));
  EXPECT_NE(std::search(calls.begin(), calls.end(), pushed.begin(), pushed.end()), calls.end())
    << "the host hears of the pushed crossover";
}

// The tick is an idle call (switched off, no thread of the plug-in's own ticks). The host closes the
// plug-in while the tick tells it of a push: on another thread, the call waiting for that close, or
// from inside the call. The close does not wait for the tick; the record answers 0 from then on; the
// tick calls the host no more, and the instance goes once the tick is over.
TEST_F(MisbehavingHostTest, CloseWhileTheTickCallsTheHost)
{
  for (const ClosingHost::Closer closer : {ClosingHost::Closer::kOtherThread, ClosingHost::Closer::kInsideTheCall})
  {
    SCOPED_TRACE(closer == ClosingHost::Closer::kOtherThread ? "closed on another thread" : "closed inside the call");
    ClosingHost host(closer);
    AEffect* effect = module.entry()(ClosingHost::callback);
    ASSERT_TRUE(effect);
    host.attach(effect);
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.f);
    effect->setParameter(effect, kLMXovr, Normalized(kLMXovr, 2000.));
    effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.f);

    const ClosingHost::Outcome outcome = host.outcome();
    EXPECT_TRUE(outcome.closedDuringCall);
    EXPECT_TRUE(outcome.recordAnswersZero);
    EXPECT_EQ(outcome.callsAfterClose, 0);
  }
}

} // namespace
} // namespace vst2test
