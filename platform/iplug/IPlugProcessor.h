#pragma once
// The audio side of a plug-in: channel layout, sample rate and block size, and the processing hooks.

#include "IPlugConfig.h"
#include "IPlugConstants.h"
#include "IPlugStructs.h"

#include <vector>

namespace iplug {

class IPlugProcessor
{
public:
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

  /** Rates a wrapper accepts from its host: far beyond the 8 kHz to 768 kHz hosts use, on either
   *  side, and within the range where the engine's single-precision time constants stay stable. */
  static constexpr double kMinSampleRate = 1000.;
  static constexpr double kMaxSampleRate = 1536000.;
  static bool IsUsableSampleRate(double rate) { return rate >= kMinSampleRate && rate <= kMaxSampleRate; }

  double GetSampleRate() const { return mSampleRate; }
  int GetBlockSize() const { return mBlockSize; }
  /** The channels of the first configuration of the channel I/O text. */
  int NInChannels() const { return NChannels(kInput); }
  int NOutChannels() const { return NChannels(kOutput); }

  /** Reads a channel I/O text such as "2-2" or "1-1 2-2": configurations separated by spaces, each
   *  inputs-outputs, one bus a side. Appends a configuration for each to the list, which the caller
   *  then owns, and sets the totals to the most channels and buses any configuration has on each
   *  side. Returns the number of configurations read; a malformed one ends the reading. */
  static int ParseChannelIOStr(const char* text, WDL_PtrList<IOConfig>& channelIOList, int& totalNInChans,
                               int& totalNOutChans, int& totalNInBuses, int& totalNOutBuses);

protected:
  /** A host block through the wrapper: fewer channels than the layout has, or a missing one, on
   *  either side gives silence on the output channels there are; with the host's bypass on the
   *  inputs are copied to the outputs without ProcessBlock; else ProcessBuffers. */
  template <typename Sample>
  void ProcessHostBlock(Sample** inputs, int nInputs, Sample** outputs, int nOutputs, int nFrames, bool bypass);

  void SetSampleRate(double sampleRate) { mSampleRate = sampleRate; }
  /** Called by the wrappers outside processing: sizes the scratch channels, to the block size up to
   *  kMaxScratchFrames. If that allocation throws, the block size and the channels stay as they were. */
  void SetBlockSize(int blockSize);
  /** Longer blocks go through the scratch channels in pieces: whatever block size a host names, the
   *  channels take at most 256 KiB. */
  static constexpr int kMaxScratchFrames = 8192;

private:
  int NChannels(ERoute direction) const;
  void SizeScratch(int nFrames);

  WDL_PtrList_DeleteOnDestroy<IOConfig> mIOConfigs;
  double mSampleRate = DEFAULT_SAMPLE_RATE;

  int mBlockSize = 0;
  int mScratchFrames = 0;
  std::vector<double> mScratch;                  // input channels, then output channels
  std::vector<double*> mScratchIn, mScratchOut;
};

} // namespace iplug
