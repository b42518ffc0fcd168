#pragma once
// Between the UTF-8 texts of this code and the UTF-16 texts of the VST3 interface.

#include "funknown.h"

#include <string>

namespace Steinberg {

/** Copies text into a UTF-16 field of maxChars units, cut to fit, always NUL-terminated. */
void toString16(const char8* text, char16* field, int32 maxChars);
/** A NUL-terminated UTF-16 text as UTF-8; unpaired surrogates become U+FFFD. */
std::string toString8(const char16* text);
/** Copies text into an 8-bit field of size bytes, cut to fit, zero-filled to the end. */
void copyString8(const char8* text, char8* field, int32 size);

} // namespace Steinberg
