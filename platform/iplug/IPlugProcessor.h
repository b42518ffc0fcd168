#pragma once
// The audio side of a plug-in: channel layout, sample rate and block size, and the processing hooks.

#include "IPlugConfig.h"
#include "IPlugConstants.h"

#include <vector>

namespace iplug {

class IPlugProcessor
{
public:
  struct IOConfig
  {
    int nInputs = 0;
    int nOutputs = 0;
  };

  explicit IPlugProcessor(const Config& config);
  virtual ~IPlugProcessor() = default;

  /** One block of audio. The default copies each input channel to the output of the same index. */
  virtual void ProcessBlock(double** inputs, double** outputs, int nFrames);
  /** One host block: the host's samples, 32- or 64-bit, through ProcessBlock's 64-bit channels.
   *  32-bit blocks go through scratch channels, in pieces of at most the block size set, so the
   *  audio thread never allocates. Inputs and outputs may be the same buffers. */
  void ProcessBuffers(float** inputs, float** outputs, int nFrames);
  void ProcessBuffers(double** inputs, double** outputs, int nFrames);
  /** The sample rate or block size has been set, or processing has stopped. */
  virtual void OnReset() {}
  virtual void OnActivate(bool /*active*/) {}

  double GetSampleRate() const { return mSampleRate; }
  int GetBlockSize() const { return mBlockSize; }
  int NInChannels() const { return mIOConfigs.empty() ? 0 : mIOConfigs.front().nInputs; }
  int NOutChannels() const { return mIOConfigs.empty() ? 0 : mIOConfigs.front().nOutputs; }

  /** Reads a channel I/O text such as "2-2" or "1-1 2-2": configurations separated by spaces, each
   *  inputs-outputs. Returns the number of configurations read; a malformed one ends the reading. */
  static int ParseChannelIOStr(const char* text, std::vector<IOConfig>& configs);

protected:
  void SetSampleRate(double sampleRate) { mSampleRate = sampleRate; }
  /** Called by the wrappers outside processing: sizes the scratch channels. If that allocation
   *  throws, the block size and the channels stay as they were. */
  void SetBlockSize(int blockSize);

private:
  std::vector<IOConfig> mIOConfigs;
  double mSampleRate = DEFAULT_SAMPLE_RATE;
  void SizeScratch(int nFrames);

  int mBlockSize = 0;
  int mScratchFrames = 0;
  std::vector<double> mScratch;                  // input channels, then output channels
  std::vector<double*> mScratchIn, mScratchOut;
};

} // namespace iplug
