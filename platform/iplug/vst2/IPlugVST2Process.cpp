// The three process calls. Every one of them is the audio thread's: no allocation, no lock, and
// what the plug-in does there for the host or the editor waits for the UI tick.

#include "IPlugVST2.h"

#include <algorithm>

namespace iplug {

namespace {

template <typename Sample>
void Silence(Sample** outputs, int nChannels, int nFrames)
{
  for (int c = 0; c < nChannels; c++)
    if (outputs[c])
      std::fill(outputs[c], outputs[c] + nFrames, Sample(0));
}

} // namespace

template <typename Sample>
bool IPlugVST2::HasChannels(Sample** channels)
{
  return channels && std::none_of(channels, channels + kNumChannels, [](Sample* c) { return c == nullptr; });
}

// Before open, after close, or with a channel missing, whatever outputs there are fall silent.
void VSTCALLBACK IPlugVST2::VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs, VstInt32 nFrames)
{
  if (IPlugVST2* plug = Instance(effect))
    plug->ProcessReplacing(inputs, outputs, nFrames);
  else if (outputs && nFrames > 0)
    Silence(outputs, kNumChannels, nFrames);
}

void VSTCALLBACK IPlugVST2::VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs,
                                                      VstInt32 nFrames)
{
  if (IPlugVST2* plug = Instance(effect))
    plug->ProcessReplacing(inputs, outputs, nFrames);
  else if (outputs && nFrames > 0)
    Silence(outputs, kNumChannels, nFrames);
}

void VSTCALLBACK IPlugVST2::VSTProcess(AEffect* effect, float** inputs, float** outputs, VstInt32 nFrames)
{
  if (IPlugVST2* plug = Instance(effect))
    plug->ProcessAccumulating(inputs, outputs, nFrames);
}

template <typename Sample>
void IPlugVST2::ProcessReplacing(Sample** inputs, Sample** outputs, int nFrames)
{
  AudioThreadScope audioThread;
  if (!outputs || nFrames < 0)
    return;
  if (!mOpen.load(std::memory_order_acquire) || !HasChannels(outputs) || !HasChannels(inputs))
  {
    Silence(outputs, kNumChannels, nFrames);
    return;
  }
  ProcessBuffers(inputs, outputs, nFrames); // an empty block too: it ends a block like any other
}

// The plug-in's output is added to what the output buffers hold, a piece at a time through a
// buffer of the call's own.
void IPlugVST2::ProcessAccumulating(float** inputs, float** outputs, int nFrames)
{
  AudioThreadScope audioThread;
  if (!mOpen.load(std::memory_order_acquire) || !HasChannels(outputs) || !HasChannels(inputs) || nFrames < 0)
    return;
  constexpr int kPiece = 256;
  float piece[kNumChannels][kPiece];
  float* pieceOut[kNumChannels] = {piece[0], piece[1]};
  int done = 0;
  do
  {
    const int n = std::min(nFrames - done, kPiece);
    float* pieceIn[kNumChannels] = {inputs[0] + done, inputs[1] + done};
    ProcessBuffers(pieceIn, pieceOut, n);
    for (int c = 0; c < kNumChannels; c++)
      for (int i = 0; i < n; i++)
        outputs[c][done + i] += piece[c][i];
    done += n;
  } while (done < nFrames);
}

} // namespace iplug
