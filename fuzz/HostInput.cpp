/*
 * Reads fuzz bytes as the parameter IDs and normalized values a host sends.
 */
#include "HostInput.h"

namespace fuzz {

Steinberg::Vst::ParamID TakeParamID(ByteReader& input)
{
  const int pick = input.Take<uint8_t>();
  if (pick < kNumParams)
    return static_cast<Steinberg::Vst::ParamID>(pick);
  switch (pick)
  {
    case kNumParams: return kBypassParam;
    case kNumParams + 1: return kPresetParam;
    case kNumParams + 2: return input.Take<uint32_t>();
    // Higher bytes wrap into the parameter range by modulo.
    default: return static_cast<Steinberg::Vst::ParamID>(pick % kNumParams);
  }
}

double TakeNormalized(ByteReader& input)
{
  if (input.Take<uint8_t>() == 0)
    return input.Take<double>();
  // 65535 gives exactly 1., and 0 gives 0.
  return input.Take<uint16_t>() / 65535.;
}

} // namespace fuzz
