#pragma once
// The fuzz input read front to back, field by field, so that a seed is easy to write by hand: each
// field is its bytes in little-endian order; past the end every field reads as zero.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

class ByteReader
{
public:
  ByteReader(const uint8_t* data, size_t size) : mData(data), mLeft(size) {}

  bool AtEnd() const { return mLeft == 0; }

  template <typename T>
  T Take()
  {
    T value{};
    const size_t n = sizeof(T) < mLeft ? sizeof(T) : mLeft;
    std::memcpy(&value, mData, n);
    mData += n;
    mLeft -= n;
    return value;
  }

  /** One byte picking one of count choices. */
  int Choice(int count) { return Take<uint8_t>() % count; }

  /** A length byte, then that many bytes. */
  std::string TakeString()
  {
    std::string text;
    for (int n = Take<uint8_t>(); n > 0 && !AtEnd(); n--)
      text += static_cast<char>(Take<uint8_t>());
    return text;
  }

private:
  const uint8_t* mData;
  size_t mLeft;
};

} // namespace fuzz
