/*
 * A byte stream for getState and setState. The host owns it, and HostObject counts the plug-in's
 * references without ever deleting it.
 */
#pragma once
// A growable byte stream, as hosts hand to getState and setState.

#include "HostObject.h"
#include "vst3/ibstream.h"

#include <vector>

namespace vst3host {

class MemoryStream : public HostObject<Steinberg::IBStream>
{
public:
  MemoryStream() = default;
  // Starts at position 0, so a stream made from saved bytes is ready to read.
  explicit MemoryStream(std::vector<char> bytes) : mBytes(std::move(bytes)) {}

  Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
  Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
  Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
  Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override;

  const std::vector<char>& bytes() const { return mBytes; }
  Steinberg::int64 position() const { return mPos; }
  // Needed between a write and a read of the same stream, since write leaves the position at the
  // end.
  void rewind() { mPos = 0; }

private:
  std::vector<char> mBytes;
  Steinberg::int64 mPos = 0;
};

} // namespace vst3host
