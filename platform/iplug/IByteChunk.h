#pragma once
// A growable byte buffer for saved state and presets. Values are stored in the machine's byte
// order, which on every target of this framework is little-endian.

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace iplug {

static_assert(std::endian::native == std::endian::little, "saved state is little-endian");

class IByteChunk
{
public:
  template <typename T>
  void Put(const T* value)
  {
    static_assert(std::is_trivially_copyable_v<T>);
    PutBytes(value, sizeof(T));
  }

  /** Reads a T at startPos. Returns the position after it, or -1 (leaving *value alone) when the
   *  chunk is too short. */
  template <typename T>
  int Get(T* value, int startPos) const
  {
    static_assert(std::is_trivially_copyable_v<T>);
    return GetBytes(value, sizeof(T), startPos);
  }

  void PutBytes(const void* bytes, int size)
  {
    const auto* begin = static_cast<const uint8_t*>(bytes);
    mBytes.insert(mBytes.end(), begin, begin + size);
  }

  int GetBytes(void* bytes, int size, int startPos) const
  {
    if (startPos < 0 || size < 0 || startPos + size > Size())
      return -1;
    std::memcpy(bytes, mBytes.data() + startPos, size);
    return startPos + size;
  }

  int Size() const { return static_cast<int>(mBytes.size()); }
  const uint8_t* GetData() const { return mBytes.data(); }
  void Clear() { mBytes.clear(); }

private:
  std::vector<uint8_t> mBytes;
};

} // namespace iplug
