/*
 * Converts each parameter's value between normalised 0…1, plain and text, and keeps the
 * controller's parameter objects. A stepCount of 0 or less means continuous, with plain equal to
 * normalised. Otherwise 0…1 maps onto stepCount + 1 whole steps, and a stepCount of 1 is shown as
 * On or Off. StringListParameter uses the step index to pick an item name. ParameterContainer owns
 * each parameter through unique_ptr and finds it by index or by a linear search on ID.
 */
#include "vstparameters.h"

#include "ustring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace Steinberg::Vst {

Parameter::Parameter(const ParameterInfo& parameterInfo)
: info(parameterInfo)
, valueNormalized(parameterInfo.defaultNormalizedValue)
{
}

bool Parameter::setNormalized(ParamValue normalized)
{
  // NaN must be rejected before clamping, because std::clamp passes NaN straight through.
  if (!std::isfinite(normalized))
    return false;
  const ParamValue value = std::clamp(normalized, 0., 1.);
  // The exchange returns the previous value, so the result is true only when the stored value
  // actually changed.
  return valueNormalized.exchange(value, std::memory_order_relaxed) != value;
}

void Parameter::toString(ParamValue normalized, String128 string) const
{
  char text[64];
  // For a toggle, only values above 0.5 show On, so 0.5 itself shows Off.
  if (info.stepCount == 1)
    std::snprintf(text, sizeof text, "%s", normalized > 0.5 ? "On" : "Off");
  else
    std::snprintf(text, sizeof text, "%g", toPlain(normalized));
  toString16(text, string, 128);
}

bool Parameter::fromString(const TChar* string, ParamValue& normalized) const
{
  const std::string text = toString8(string);
  if (info.stepCount == 1 && (strcasecmp(text.c_str(), "On") == 0 || strcasecmp(text.c_str(), "Off") == 0))
  {
    normalized = strcasecmp(text.c_str(), "On") == 0 ? 1. : 0.;
    return true;
  }
  char* end = nullptr;
  const double plain = std::strtod(text.c_str(), &end);
  // The whole text must be a finite number. "3x" stops strtod early and is refused, and so are
  // empty text and "inf".
  if (end == text.c_str() || *end || !std::isfinite(plain))
    return false;
  normalized = toNormalized(plain);
  return true;
}

ParamValue Parameter::toPlain(ParamValue normalized) const
{
  normalized = std::clamp(normalized, 0., 1.);
  if (info.stepCount <= 0)
    return normalized;
  // With stepCount 4, 0.5 gives floor(2.5) = 2. At 1.0 the floor is 5, so min caps it at the top
  // step, 4.
  return std::min<ParamValue>(info.stepCount, std::floor(normalized * (info.stepCount + 1)));
}

ParamValue Parameter::toNormalized(ParamValue plain) const
{
  if (info.stepCount <= 0)
    return std::clamp(plain, 0., 1.);
  // With stepCount 4, plain 2 gives 0.5, which toPlain maps back to 2.
  return std::clamp(plain / info.stepCount, 0., 1.);
}

StringListParameter::StringListParameter(const ParameterInfo& parameterInfo, std::vector<std::string> items)
: Parameter(parameterInfo)
, mItems(std::move(items))
{
}

void StringListParameter::toString(ParamValue normalized, String128 string) const
{
  // An index past the last item shows as empty text.
  const auto index = static_cast<size_t>(toPlain(normalized));
  toString16(index < mItems.size() ? mItems[index].c_str() : "", string, 128);
}

bool StringListParameter::fromString(const TChar* string, ParamValue& normalized) const
{
  const std::string text = toString8(string);
  for (size_t i = 0; i < mItems.size(); i++)
    if (strcasecmp(text.c_str(), mItems[i].c_str()) == 0)
    {
      // Names match without regard to case. The item index becomes a normalised value through
      // stepCount: with stepCount 2, item 1 gives 0.5.
      normalized = toNormalized(static_cast<ParamValue>(i));
      return true;
    }
  // Text that names no item is still tried as a number.
  return Parameter::fromString(string, normalized);
}

Parameter* ParameterContainer::addParameter(std::unique_ptr<Parameter> parameter)
{
  mParameters.push_back(std::move(parameter));
  return mParameters.back().get();
}

Parameter* ParameterContainer::getParameter(ParamID id) const
{
  for (const auto& parameter : mParameters)
    if (parameter->getInfo().id == id)
      return parameter.get();
  return nullptr;
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const
{
  // Any index outside the vector gives null instead of throwing.
  return index >= 0 && index < getParameterCount() ? mParameters[index].get() : nullptr;
}

} // namespace Steinberg::Vst
