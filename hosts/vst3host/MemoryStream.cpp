/*
 * Reads, writes and seeks over one byte vector, and all three share a single position. A read
 * stops at the end of the data. A write past the end grows the vector, and a seek may move the
 * position beyond the end.
 */
#include "MemoryStream.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

namespace vst3host {

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
  if (!buffer || numBytes < 0)
    return kInvalidArgument;
  // The bytes left, clamped to 0..numBytes: with 10 bytes, position 8 and a request of 5, n is 2.
  // At or past the end n is 0 and the read still succeeds.
  const auto n = static_cast<int32>(std::clamp<int64>(static_cast<int64>(mBytes.size()) - mPos, 0, numBytes));
  if (n > 0)
    std::memcpy(buffer, mBytes.data() + mPos, n);
  mPos += n;
  if (numBytesRead)
    *numBytesRead = n;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
  if (!buffer || numBytes < 0)
    return kInvalidArgument;
  // A write at position 12 into 10 bytes resizes to 12 + numBytes, and resize fills the gap with
  // zeros.
  if (mBytes.size() < static_cast<size_t>(mPos + numBytes))
    mBytes.resize(mPos + numBytes);
  if (numBytes > 0)
    std::memcpy(mBytes.data() + mPos, buffer, numBytes);
  mPos += numBytes;
  if (numBytesWritten)
    *numBytesWritten = numBytes;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
  // Any mode other than set or current gets the size as its base, but an unknown mode is refused
  // just below.
  const int64 base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? mPos : static_cast<int64>(mBytes.size());
  if ((mode != kIBSeekSet && mode != kIBSeekCur && mode != kIBSeekEnd) || base + pos < 0)
    return kInvalidArgument;
  mPos = base + pos;
  if (result)
    *result = mPos;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos)
{
  if (!pos)
    return kInvalidArgument;
  *pos = mPos;
  return kResultOk;
}

} // namespace vst3host
