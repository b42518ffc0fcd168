/*
 * Converts between UTF-8 and UTF-16 by way of single code points: DecodeUtf8 reads one code point
 * from UTF-8 bytes, toString16 writes it as one or two UTF-16 units, and toString8 joins surrogate
 * pairs back together before AppendUtf8 writes the bytes. Malformed input becomes U+FFFD instead
 * of stopping the conversion.
 */
#include "ustring.h"

#include <cstring>

namespace Steinberg {

namespace {

/** Decodes one code point at text, advancing it; malformed bytes give U+FFFD. */
char32_t DecodeUtf8(const unsigned char*& text)
{
  const unsigned char lead = *text++;
  if (lead < 0x80)
    return lead;
  // The lead byte gives the number of continuation bytes. A lead in 0x80…0xBF is a stray
  // continuation byte. For example, 0xE2 gives 2 extra bytes and a mask of 0x3F >> 2 = 0x0F, which
  // keeps its 4 payload bits.
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0)
    return 0xFFFD;
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; i++, text++)
  {
    // On a byte that is not a continuation, including the NUL, the function returns without
    // stepping past it, so the caller's loop sees that byte next.
    if ((*text & 0xC0) != 0x80)
      return 0xFFFD;
    cp = cp << 6 | (*text & 0x3F);
  }
  return cp > 0x10FFFF ? 0xFFFD : cp;
}

void AppendUtf8(std::string& out, char32_t cp)
{
  if (cp < 0x80)
    out += static_cast<char>(cp);
  else if (cp < 0x800)
    out += {static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F))};
  else if (cp < 0x10000)
    out += {static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
  else
    out += {static_cast<char>(0xF0 | cp >> 18), static_cast<char>(0x80 | (cp >> 12 & 0x3F)),
            static_cast<char>(0x80 | (cp >> 6 & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
}

} // namespace

void toString16(const char8* text, char16* field, int32 maxChars)
{
  if (!field || maxChars <= 0)
    return;
  int32 n = 0;
  const auto* pos = reinterpret_cast<const unsigned char*>(text ? text : "");
  while (*pos)
  {
    const char32_t cp = DecodeUtf8(pos);
    const int32 units = cp >= 0x10000 ? 2 : 1;
    // One unit is kept back for the NUL. A surrogate pair that would not fit is dropped whole
    // rather than split.
    if (n + units >= maxChars)
      break;
    if (units == 2)
    {
      // For example, 0x1F600 - 0x10000 = 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 +
      // 0x200 = 0xDE00.
      field[n++] = static_cast<char16>(0xD800 + ((cp - 0x10000) >> 10));
      field[n++] = static_cast<char16>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
    else
      field[n++] = static_cast<char16>(cp);
  }
  field[n] = 0;
}

std::string toString8(const char16* text)
{
  std::string out;
  for (const char16* pos = text; pos && *pos; pos++)
  {
    char32_t cp = *pos;
    // Reading pos[1] is reached only when *pos is non-zero, so pos[1] is at most the terminator.
    if (cp >= 0xD800 && cp < 0xDC00 && pos[1] >= 0xDC00 && pos[1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (*++pos - 0xDC00);
    else if (cp >= 0xD800 && cp < 0xE000)
      cp = 0xFFFD;
    AppendUtf8(out, cp);
  }
  return out;
}

void copyString8(const char8* text, char8* field, int32 size)
{
  if (!field || size <= 0)
    return;
  // Zero-filling first and copying at most size - 1 bytes leaves the last byte 0 however long the
  // text is.
  std::memset(field, 0, size);
  if (text)
    std::strncpy(field, text, size - 1);
}

} // namespace Steinberg
