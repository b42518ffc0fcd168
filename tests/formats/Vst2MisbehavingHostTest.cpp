// A VST2 host that closes the plug-in while it is still switched on: no crash, no leak (the address
// sanitizer build checks), and what the plug-in still had to tell the host reaches it first.

#include "Vst2Fixture.h"

#include <algorithm>

namespace vst2test {
namespace {

using MisbehavingHostTest = Vst2Test;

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

} // namespace
} // namespace vst2test
