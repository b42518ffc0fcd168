// The three threads of a running plug-in at once: a host thread changing parameters, the audio
// thread processing (with automation arriving there), and the UI thread ticking. Run under the
// thread sanitizer this shows that nothing they share is a data race.

#include "QuenvaraHost.h"

#include "iplug/igraphics/IGraphics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace {

TEST(Threads, HostAudioAndUIThreadsRunTogether)
{
  RecordingQuenvara plug;
  plug.Initialize();
  plug.OpenWindow(nullptr); // no artwork here: the controls exist and take values, drawing nothing

  std::atomic<bool> done{false};
  std::thread host([&] {
    std::mt19937 random(1);
    for (int i = 0; i < 3000; i++)
      plug.SetParameterFromHost(random() % kNumParams, std::uniform_real_distribution<double>(0., 1.)(random));
    done = true;
  });
  std::thread audio([&] {
    std::mt19937 random(2);
    std::vector<double> left(256), right(256);
    double* inputs[] = {left.data(), right.data()};
    while (!done)
    {
      iplug::AudioThreadScope scope;
      plug.SetParameterFromHost(random() % kNumParams, std::uniform_real_distribution<double>(0., 1.)(random));
      for (size_t i = 0; i < left.size(); i++)
      {
        left[i] = std::uniform_real_distribution<double>(-1., 1.)(random);
        right[i] = std::uniform_real_distribution<double>(-1., 1.)(random);
      }
      plug.ProcessBlock(inputs, inputs, static_cast<int>(left.size()));
    }
  });
  while (!done)
  {
    plug.OnTimer();
    plug.GetUI()->Draw();
  }
  host.join();
  audio.join();
  plug.OnTimer();

  for (int i = 0; i < kNumParams; i++)
  {
    const iplug::IParam* param = plug.GetParam(i);
    EXPECT_TRUE(param->Value() >= param->GetMin() && param->Value() <= param->GetMax()) << param->GetName();
  }
}

} // namespace
