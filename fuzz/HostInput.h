#pragma once
// What a host hands the plug-in, read from the fuzz input.

#include "ByteReader.h"
#include "Quenvara.h"

namespace fuzz {

constexpr Steinberg::Vst::ParamID kBypassParam = iplug::IPlugVST3::kBypassParam;
constexpr Steinberg::Vst::ParamID kPresetParam = iplug::IPlugVST3::kPresetParam;

/** One byte: 0 to 23 that parameter, 24 the host bypass, 25 the program change, 26 the id in the
 *  next four bytes (mostly none), any other the byte modulo 24. */
Steinberg::Vst::ParamID TakeParamID(ByteReader& input);

/** One byte, then: after a 0 any double in the next eight bytes (NaN, infinities and values
 *  beyond 0 to 1 among them), else the next two bytes over 65535. */
double TakeNormalized(ByteReader& input);

} // namespace fuzz
