/*
 * Checks the processor's parsing of the channel I/O text and its default pass-through processing.
 * The text holds space-separated in-out pairs. Each pair that parses becomes one configuration
 * with one input bus and one output bus, and the totals are the largest channel counts over all of
 * them.
 */
#include "iplug/IPlugProcessor.h"

#include <gtest/gtest.h>

using iplug::IPlugProcessor;

namespace {

TEST(IPlugProcessor, ParsesChannelIOText)
{
  // "4-1 2-6" gives totals 4 and 6, each taken from a different pair. "2-2 junk" keeps the pair
  // read before the junk. Text that is empty, null, malformed or overflowing gives no
  // configurations and zero totals.
  struct { const char* text; int count; int firstIn, firstOut; int totalIn, totalOut; } cases[] = {
    {"2-2", 1, 2, 2, 2, 2}, {"1-1 2-2", 2, 1, 1, 2, 2}, {"0-2", 1, 0, 2, 0, 2}, {"", 0, 0, 0, 0, 0},
    {"2", 0, 0, 0, 0, 0}, {"2-x", 0, 0, 0, 0, 0}, {"2-2 junk", 1, 2, 2, 2, 2}, {nullptr, 0, 0, 0, 0, 0},
    {"4-1 2-6", 2, 4, 1, 4, 6}, {"99999999999-2", 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.text ? c.text : "null");
    WDL_PtrList_DeleteOnDestroy<iplug::IOConfig> configs;
    // Starting at -1 shows that the parser writes every output, even when nothing parses.
    int totalIn = -1, totalOut = -1, inBuses = -1, outBuses = -1;
    EXPECT_EQ(IPlugProcessor::ParseChannelIOStr(c.text, configs, totalIn, totalOut, inBuses, outBuses), c.count);
    ASSERT_EQ(configs.GetSize(), c.count);
    EXPECT_EQ(totalIn, c.totalIn);
    EXPECT_EQ(totalOut, c.totalOut);
    EXPECT_EQ(inBuses, c.count ? 1 : 0);
    EXPECT_EQ(outBuses, c.count ? 1 : 0);
    if (c.count)
    {
      const iplug::IOConfig& first = *configs.Get(0);
      ASSERT_EQ(first.NBuses(iplug::kInput), 1);
      ASSERT_EQ(first.NBuses(iplug::kOutput), 1);
      EXPECT_EQ(first.GetBusInfo(iplug::kInput, 0)->NChans(), c.firstIn);
      EXPECT_EQ(first.GetBusInfo(iplug::kOutput, 0)->NChans(), c.firstOut);
      // There is a single output bus, so index 1 finds nothing.
      EXPECT_EQ(first.GetBusInfo(iplug::kOutput, 1), nullptr);
    }
  }
}

TEST(IPlugProcessor, DefaultsToCopyingAt48k)
{
  // Only the channel text is given, so the sample rate and the processing are the defaults.
  IPlugProcessor processor(iplug::Config{.channelIOStr = "2-2"});
  EXPECT_EQ(processor.GetSampleRate(), 48000.);

  double inL[] = {1, 2, 3}, inR[] = {-1, -2, -3}, outL[3] = {}, outR[3] = {};
  double* inputs[] = {inL, inR};
  double* outputs[] = {outL, outR};
  processor.ProcessBlock(inputs, outputs, 3);
  EXPECT_EQ(std::vector<double>(outL, outL + 3), std::vector<double>(inL, inL + 3));
  EXPECT_EQ(std::vector<double>(outR, outR + 3), std::vector<double>(inR, inR + 3));
  // Inputs and outputs are the same buffers here, and copying in place must leave the samples as
  // they were.
  processor.ProcessBlock(inputs, inputs, 3);
  EXPECT_EQ(inL[2], 3.) << "in place";
}

} // namespace
