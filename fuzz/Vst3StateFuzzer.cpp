// VST3 setState with any bytes, handed over by a stream that may deliver them in pieces. The
// first byte is the most the stream gives per read (0: all it has); the rest is the state.
// Refused: nothing changed. Taken: the plug-in saves what it took, takes that back unchanged, and
// processes a block into finite samples.

#include "Check.h"
#include "Vst3Instance.h"
#include "vst3host/MemoryStream.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace Steinberg;

namespace {

class PiecewiseStream : public vst3host::MemoryStream
{
public:
  PiecewiseStream(std::vector<char> bytes, int32 maxPiece) : MemoryStream(std::move(bytes)), mMaxPiece(maxPiece) {}

  tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
  {
    return MemoryStream::read(buffer, mMaxPiece > 0 ? std::min(numBytes, mMaxPiece) : numBytes, numBytesRead);
  }

private:
  int32 mMaxPiece;
};

std::vector<char> StateOf(vst3host::PluginInstance& host)
{
  vst3host::MemoryStream stream;
  fuzz::Require(host.component->getState(&stream) == kResultOk, "getState");
  return stream.bytes();
}

void RequireFiniteBlock(vst3host::PluginInstance& host)
{
  fuzz::TestBlock block;
  host.process(block.Channels(), block.Channels(), fuzz::TestBlock::kFrames, nullptr);
  block.RequireFinite();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0)
    return 0;
  fuzz::Vst3Instance instance;
  vst3host::PluginInstance& host = instance.host();
  const std::vector<char> before = StateOf(host);

  PiecewiseStream stream(std::vector<char>(data + 1, data + size), data[0]);
  const tresult result = host.component->setState(&stream);
  fuzz::RequireInvariants(instance.plug());

  if (result != kResultOk)
    fuzz::Require(StateOf(host) == before, "a refused state changes nothing");
  else
  {
    const std::vector<char> taken = StateOf(host);
    fuzz::Require(taken.size() == kNumParams * sizeof(double) + sizeof(int32), "the state's size");
    vst3host::MemoryStream again(taken);
    fuzz::Require(host.component->setState(&again) == kResultOk, "the plug-in takes its own state");
    fuzz::Require(StateOf(host) == taken, "its own state comes back unchanged");
  }
  RequireFiniteBlock(host);
  instance.tick();
  fuzz::RequireInvariants(instance.plug());
  return 0;
}
