// A host thread delivering values (the band count and the crossovers among them) and restoring
// chunks, the audio thread rendering, and the host's main thread ticking the plug-in with the
// editor open, all at once (run it under the thread sanitizer).

#include "AaxFixture.h"

#include <atomic>
#include <thread>

namespace aaxtest {
namespace {

using ThreadsTest = AaxTest;

TEST_F(ThreadsTest, HostAudioAndUIThreadsAtOnce)
{
  constexpr int kBlocks = 1500, kBlockSize = 64;
  auto instance = MakeInstance();
  const std::vector<char> saved = instance->Chunk();
  int parent = 0;
  ASSERT_NE(instance->gui(), nullptr);
  ASSERT_EQ(instance->gui()->SetViewContainer(&parent), AAX_SUCCESS);
  std::atomic<bool> done{false};

  std::thread audio([&] {
    Stereo<float> in(kBlockSize), out(kBlockSize);
    float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
    float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
    for (int i = 0; i < kBlocks; i++)
      instance->Render(inputs, outputs, kBlockSize);
    done = true;
  });
  std::thread host([&] {
    AAX_IEffectParameters& parameters = instance->parameters();
    for (int i = 0; !done; i++)
    {
      parameters.UpdateParameterNormalizedValue(ID(kLMXovr).c_str(), (i % 50) / 50.);
      parameters.UpdateParameterNormalizedValue(ID(kMHXovr).c_str(), (i % 37) / 37.);
      parameters.UpdateParameterNormalizedValue(ID(kLWidth + i % 3).c_str(), (i % 11) / 10.);
      if (i % 7 == 0)
        parameters.UpdateParameterNormalizedValue(ID(kBands).c_str(), (i % 3) / 2.);
      if (i % 13 == 0)
        parameters.UpdateParameterNormalizedValue(cDefaultMasterBypassID, i % 2);
      if (i % 29 == 0)
        instance->SetChunk(saved);
    }
  });
  while (!done)
    instance->parameters().TimerWakeup();
  audio.join();
  host.join();
  instance->parameters().TimerWakeup();

  std::vector<double> values(kNumParams);
  const std::vector<char> chunk = instance->Chunk();
  ASSERT_EQ(chunk.size(), values.size() * sizeof(double));
  std::memcpy(values.data(), chunk.data(), chunk.size());
  if (values[kBands] == 0.)
  {
    EXPECT_GE(static_cast<float>(values[kMHXovr]), 2.f * static_cast<float>(values[kLMXovr]))
      << "three bands keep their crossovers an octave apart";
  }
  controller.TakeRequests();
}

} // namespace
} // namespace aaxtest
