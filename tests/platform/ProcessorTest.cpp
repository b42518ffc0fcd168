#include "iplug/IPlugProcessor.h"

#include <gtest/gtest.h>

using iplug::IPlugProcessor;

namespace {

TEST(IPlugProcessor, ParsesChannelIOText)
{
  struct { const char* text; int count; int firstIn, firstOut; } cases[] = {
    {"2-2", 1, 2, 2}, {"1-1 2-2", 2, 1, 1}, {"0-2", 1, 0, 2}, {"", 0, 0, 0},
    {"2", 0, 0, 0}, {"2-x", 0, 0, 0}, {"2-2 junk", 1, 2, 2}, {nullptr, 0, 0, 0},
  };
  for (const auto& c : cases)
  {
    std::vector<IPlugProcessor::IOConfig> configs;
    EXPECT_EQ(IPlugProcessor::ParseChannelIOStr(c.text, configs), c.count) << (c.text ? c.text : "null");
    if (c.count)
    {
      EXPECT_EQ(configs[0].nInputs, c.firstIn);
      EXPECT_EQ(configs[0].nOutputs, c.firstOut);
    }
  }
}

TEST(IPlugProcessor, DefaultsToCopyingAt48k)
{
  IPlugProcessor processor(iplug::Config{.channelIOStr = "2-2"});
  EXPECT_EQ(processor.GetSampleRate(), 48000.);

  double inL[] = {1, 2, 3}, inR[] = {-1, -2, -3}, outL[3] = {}, outR[3] = {};
  double* inputs[] = {inL, inR};
  double* outputs[] = {outL, outR};
  processor.ProcessBlock(inputs, outputs, 3);
  EXPECT_EQ(std::vector<double>(outL, outL + 3), std::vector<double>(inL, inL + 3));
  EXPECT_EQ(std::vector<double>(outR, outR + 3), std::vector<double>(inR, inR + 3));
  processor.ProcessBlock(inputs, inputs, 3);
  EXPECT_EQ(inL[2], 3.) << "in place";
}

} // namespace
