/*
 * Builds the processor's channel layouts from the configuration's channel I/O text and carries
 * host audio into ProcessBlock. Only the first parsed configuration sets the input and output
 * channel counts. ProcessHostBlock checks the host's channel arrays and then either copies the
 * inputs for bypass or calls ProcessBuffers. 64-bit blocks go straight to ProcessBlock, while
 * 32-bit blocks are converted through scratch channels in pieces no longer than mScratchFrames.
 * SizeScratch allocates those channels and must run again before any block longer than the current
 * size is processed.
 */
#include "IPlugProcessor.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace iplug {

IBusInfo* IOConfig::AddBusInfo(ERoute direction, int nChans)
{
  // Ownership passes to the bus list, which deletes its buses on destruction; the returned pointer
  // is only borrowed.
  auto bus = std::make_unique<IBusInfo>(direction, nChans);
  mBusInfo[direction].Add(bus.get());
  return bus.release();
}

int IOConfig::GetTotalNChannels(ERoute direction) const
{
  int total = 0;
  for (int i = 0; i < NBuses(direction); i++)
    total += GetBusInfo(direction, i)->NChans();
  return total;
}

IPlugProcessor::IPlugProcessor(const Config& config)
{
  int totalNInChans, totalNOutChans, totalNInBuses, totalNOutBuses;
  // The totals are discarded; only the parsed configurations are kept.
  ParseChannelIOStr(config.channelIOStr, mIOConfigs, totalNInChans, totalNOutChans, totalNInBuses, totalNOutBuses);
  // A host may process before it sets a block size.
  SizeScratch(DEFAULT_BLOCK_SIZE);
}

void IPlugProcessor::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
  // Only channels present on both sides are copied. In a 1-2 layout, input 0 goes to output 0 and
  // output 1 is left as it was.
  const int nChannels = std::min(NInChannels(), NOutChannels());
  for (int c = 0; c < nChannels && nFrames > 0; c++)
    if (outputs[c] != inputs[c])
      std::memmove(outputs[c], inputs[c], sizeof(double) * nFrames);
}

int IPlugProcessor::NChannels(ERoute direction) const
{
  // With no configuration parsed, both sides report 0 channels.
  const IOConfig* config = mIOConfigs.Get(0);
  return config ? config->GetTotalNChannels(direction) : 0;
}

void IPlugProcessor::ProcessBuffers(double** inputs, double** outputs, int nFrames)
{
  ProcessBlock(inputs, outputs, nFrames);
}

void IPlugProcessor::ProcessBuffers(float** inputs, float** outputs, int nFrames)
{
  const int nIn = NInChannels(), nOut = NOutChannels();
  // A negative frame count is treated as an empty block.
  const int total = std::max(nFrames, 0);
  int done = 0;
  do // once even for an empty block, which still ends a block
  {
    // For example, 20000 frames with 8192-frame scratch go through in pieces of 8192, 8192 and
    // 3616.
    const int n = std::min(total - done, mScratchFrames);
    // Each piece is read whole before any of it is written, so in-place buffers are safe.
    for (int c = 0; c < nIn; c++)
      std::copy(inputs[c] + done, inputs[c] + done + n, mScratchIn[c]);
    ProcessBlock(mScratchIn.data(), mScratchOut.data(), n);
    for (int c = 0; c < nOut; c++)
      for (int i = 0; i < n; i++)
        outputs[c][done + i] = static_cast<float>(mScratchOut[c][i]);
    done += n;
  } while (done < total);
}

void IPlugProcessor::SetBlockSize(int blockSize)
{
  // The scratch size is clamped, but mBlockSize keeps the host's figure. A size of 0 gives 1-frame
  // scratch, and 100000 gives 8192-frame scratch. Sizing comes first so that a throw leaves
  // mBlockSize unchanged.
  SizeScratch(std::clamp(blockSize, 1, kMaxScratchFrames));
  mBlockSize = blockSize;
}

void IPlugProcessor::SizeScratch(int nFrames)
{
  // Everything is built aside first: if an allocation throws, the channels in use stay as they were.
  const int nIn = NInChannels(), nOut = NOutChannels();
  // One allocation holds every channel back to back: input c starts at c times nFrames and output
  // c at nIn plus c times nFrames. A 2-2 layout at 512 frames takes 2048 doubles, with output 0
  // starting at offset 1024.
  std::vector<double> scratch(static_cast<size_t>(nIn + nOut) * nFrames, 0.);
  std::vector<double*> scratchIn(nIn), scratchOut(nOut);
  for (int c = 0; c < nIn; c++)
    scratchIn[c] = scratch.data() + static_cast<size_t>(c) * nFrames;
  for (int c = 0; c < nOut; c++)
    scratchOut[c] = scratch.data() + static_cast<size_t>(nIn + c) * nFrames;
  // Swapping does not throw; the old buffers are freed as the locals go out of scope.
  mScratch.swap(scratch);
  mScratchIn.swap(scratchIn);
  mScratchOut.swap(scratchOut);
  mScratchFrames = nFrames;
}

int IPlugProcessor::ParseChannelIOStr(const char* text, WDL_PtrList<IOConfig>& channelIOList, int& totalNInChans,
                                      int& totalNOutChans, int& totalNInBuses, int& totalNOutBuses)
{
  totalNInChans = totalNOutChans = totalNInBuses = totalNOutBuses = 0;
  int nConfigs = 0;
  // A null text reads as empty and gives zero configurations.
  const char* pos = text ? text : "";
  while (*pos)
  {
    while (*pos == ' ')
      pos++;
    if (!*pos)
      break;

    char* end = nullptr;
    const long nInputs = std::strtol(pos, &end, 10);
    // The input count must be followed directly by '-'. The text "2-2 x" stops at "x" with one
    // configuration read.
    if (end == pos || *end != '-')
      break;
    pos = end + 1;
    const long nOutputs = std::strtol(pos, &end, 10);
    // The output count must end at a space or at the end of the text. Negative counts, or counts
    // beyond int, stop the reading; configurations already read are kept.
    if (end == pos || (*end && *end != ' ') || nInputs < 0 || nOutputs < 0 || nInputs > INT_MAX || nOutputs > INT_MAX)
      break;
    pos = end;

    auto config = std::make_unique<IOConfig>();
    config->AddBusInfo(kInput, static_cast<int>(nInputs));
    config->AddBusInfo(kOutput, static_cast<int>(nOutputs));
    // Totals are maxima over configurations, not sums: "1-1 2-6" gives 2 input and 6 output
    // channels.
    totalNInChans = std::max(totalNInChans, config->GetTotalNChannels(kInput));
    totalNOutChans = std::max(totalNOutChans, config->GetTotalNChannels(kOutput));
    totalNInBuses = std::max(totalNInBuses, config->NBuses(kInput));
    totalNOutBuses = std::max(totalNOutBuses, config->NBuses(kOutput));
    channelIOList.Add(config.get());
    // The list owns the configuration once Add has returned.
    config.release();
    nConfigs++;
  }
  return nConfigs;
}

template <typename Sample>
void IPlugProcessor::ProcessHostBlock(Sample** inputs, int nInputs, Sample** outputs, int nOutputs, int nFrames,
                                      bool bypass)
{
  if (!outputs || nFrames < 0)
    return;
  const int nIn = NInChannels(), nOut = NOutChannels();
  // When the host passes fewer arrays than the layout needs, the short-circuit skips counting
  // nulls, so no pointer past the host's array is read.
  const bool outputsMissing = nOutputs < nOut || std::count(outputs, outputs + nOut, nullptr);
  const bool inputsMissing = !inputs || nInputs < nIn || std::count(inputs, inputs + nIn, nullptr);
  if (outputsMissing || inputsMissing)
  {
    // Silences every output the host passed that is not null, including those beyond the layout.
    for (int c = 0; c < nOutputs; c++)
      if (outputs[c])
        std::fill(outputs[c], outputs[c] + nFrames, Sample(0));
    return;
  }

  if (bypass)
  {
    // Bypass copies only paired channels and skips a channel whose input and output are the same
    // buffer.
    for (int c = 0; c < std::min(nIn, nOut); c++)
      if (outputs[c] != inputs[c])
        std::memmove(outputs[c], inputs[c], sizeof(Sample) * nFrames);
    return;
  }
  ProcessBuffers(inputs, outputs, nFrames);
}

// The template is defined in this file, so these explicit instantiations are the only sample types
// that callers can link against.
template void IPlugProcessor::ProcessHostBlock(float**, int, float**, int, int, bool);
template void IPlugProcessor::ProcessHostBlock(double**, int, double**, int, int, bool);

} // namespace iplug
