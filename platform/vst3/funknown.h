#pragma once
// The ground every VST3 interface stands on: the basic types, the result codes, 16-byte IDs and
// FUnknown. Linux x86-64 layout: IDs are four big-endian words, results are small integers.

#include <array>
#include <cstdint>
#include <cstring>

#define PLUGIN_API
#define SMTG_EXPORT_SYMBOL __attribute__((visibility("default")))

namespace Steinberg {

using int8 = char;
using uint8 = unsigned char;
using int16 = short;
using uint16 = unsigned short;
using int32 = int;
using uint32 = unsigned int;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using TSize = int64;
using tresult = int32;
using TBool = uint8;
using char8 = char;
using char16 = char16_t;
using tchar = char16;
using CString = const char8*;
using FIDString = const char8*;
using TUID = char[16];

enum : tresult
{
  kNoInterface = -1,
  kResultOk = 0,
  kResultTrue = kResultOk,
  kResultFalse = 1,
  kInvalidArgument = 2,
  kNotImplemented = 3,
  kInternalError = 4,
  kNotInitialized = 5,
  kOutOfMemory = 6,
};

/** An interface ID as its 16 bytes, built from the four words l1 … l4. */
using UID = std::array<char, 16>;

constexpr UID InlineUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4)
{
  UID bytes{};
  const uint32 words[4] = {l1, l2, l3, l4};
  for (int w = 0; w < 4; w++)
    for (int b = 0; b < 4; b++)
      bytes[w * 4 + b] = static_cast<char>((words[w] >> (24 - 8 * b)) & 0xFF);
  return bytes;
}

inline bool iidEqual(const void* a, const void* b)
{
  return a && b && std::memcmp(a, b, sizeof(TUID)) == 0;
}

/** A class ID held as its four words. */
class FUID
{
public:
  constexpr FUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4) : mWords{l1, l2, l3, l4} {}

  constexpr uint32 getLong1() const { return mWords[0]; }
  constexpr uint32 getLong2() const { return mWords[1]; }
  constexpr uint32 getLong3() const { return mWords[2]; }
  constexpr uint32 getLong4() const { return mWords[3]; }

  void toTUID(TUID result) const
  {
    const UID bytes = InlineUID(mWords[0], mWords[1], mWords[2], mWords[3]);
    std::memcpy(result, bytes.data(), sizeof(TUID));
  }

private:
  uint32 mWords[4];
};

/** The root of every interface. No virtual destructor: it would shift every slot after it. */
class FUnknown
{
public:
  virtual tresult PLUGIN_API queryInterface(const TUID iid, void** obj) = 0;
  virtual uint32 PLUGIN_API addRef() = 0;
  virtual uint32 PLUGIN_API release() = 0;

  static constexpr UID iid = InlineUID(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
};

} // namespace Steinberg
