#include "IPlugProcessor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace iplug {

IPlugProcessor::IPlugProcessor(const Config& config)
{
  ParseChannelIOStr(config.channelIOStr, mIOConfigs);
  // A host may process before it sets a block size.
  SizeScratch(DEFAULT_BLOCK_SIZE);
}

void IPlugProcessor::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
  const int nChannels = std::min(NInChannels(), NOutChannels());
  for (int c = 0; c < nChannels && nFrames > 0; c++)
    if (outputs[c] != inputs[c])
      std::memmove(outputs[c], inputs[c], sizeof(double) * nFrames);
}

void IPlugProcessor::ProcessBuffers(double** inputs, double** outputs, int nFrames)
{
  ProcessBlock(inputs, outputs, nFrames);
}

void IPlugProcessor::ProcessBuffers(float** inputs, float** outputs, int nFrames)
{
  const int nIn = NInChannels(), nOut = NOutChannels();
  const int total = std::max(nFrames, 0);
  int done = 0;
  do // once even for an empty block, which still ends a block
  {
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
  SizeScratch(std::max(blockSize, 1));
  mBlockSize = blockSize;
}

void IPlugProcessor::SizeScratch(int nFrames)
{
  // Everything is built aside first: if an allocation throws, the channels in use stay as they were.
  const int nIn = NInChannels(), nOut = NOutChannels();
  std::vector<double> scratch(static_cast<size_t>(nIn + nOut) * nFrames, 0.);
  std::vector<double*> scratchIn(nIn), scratchOut(nOut);
  for (int c = 0; c < nIn; c++)
    scratchIn[c] = scratch.data() + static_cast<size_t>(c) * nFrames;
  for (int c = 0; c < nOut; c++)
    scratchOut[c] = scratch.data() + static_cast<size_t>(nIn + c) * nFrames;
  mScratch.swap(scratch);
  mScratchIn.swap(scratchIn);
  mScratchOut.swap(scratchOut);
  mScratchFrames = nFrames;
}

int IPlugProcessor::ParseChannelIOStr(const char* text, std::vector<IOConfig>& configs)
{
  configs.clear();
  const char* pos = text ? text : "";
  while (*pos)
  {
    while (*pos == ' ')
      pos++;
    if (!*pos)
      break;

    char* end = nullptr;
    const long nInputs = std::strtol(pos, &end, 10);
    if (end == pos || *end != '-')
      break;
    pos = end + 1;
    const long nOutputs = std::strtol(pos, &end, 10);
    if (end == pos || (*end && *end != ' ') || nInputs < 0 || nOutputs < 0)
      break;
    pos = end;
    configs.push_back({static_cast<int>(nInputs), static_cast<int>(nOutputs)});
  }
  return static_cast<int>(configs.size());
}

} // namespace iplug
