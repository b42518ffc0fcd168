/*
 * Holds one parameter's range, step, shape and display. Real values map to 0 to 1 through a Shape
 * object (linear or exponential), and every stored value passes through Constrain. Display texts
 * and labels are used both to show a value and to parse typed text back.
 */
#include "IPlugParameter.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace iplug {

double IParam::ShapeLinear::NormalizedToValue(double normalized, const IParam& param) const
{
  return param.GetMin() + normalized * param.GetRange();
}

double IParam::ShapeLinear::ValueToNormalized(double value, const IParam& param) const
{
  return (value - param.GetMin()) / param.GetRange();
}

double IParam::ShapeExp::NormalizedToValue(double normalized, const IParam& param) const
{
  // The endpoints are returned exactly instead of going through exp and log.
  if (normalized <= 0.)
    return param.GetMin(); // the range ends exactly, which exp(ln …) misses by a rounding step
  if (normalized >= 1.)
    return param.GetMax();
  // Example: min 20, max 20000, normalized 0.5 gives 20 × √1000, about 632.5.
  return std::exp(std::log(param.GetMin()) + normalized * std::log(param.GetMax() / param.GetMin()));
}

double IParam::ShapeExp::ValueToNormalized(double value, const IParam& param) const
{
  return (std::log(value) - std::log(param.GetMin())) / std::log(param.GetMax() / param.GetMin());
}

IParam::IParam() : mShape(std::make_unique<ShapeLinear>()) {}

void IParam::InitEnumWithTexts(const char* name, int defaultValue, int nEnums, const char* label, int flags,
                               const char* group, std::vector<const char*> texts)
{
  // Example: nEnums 3 gives range 0 to 2 with step 1; the texts list is then padded or cut to 3
  // entries.
  InitDouble(name, defaultValue, 0., std::max(nEnums - 1, 0), 1., label, flags | kFlagStepped, group);
  mType = kTypeEnum;
  mDisplayTexts.assign(texts.begin(), texts.end());
  mDisplayTexts.resize(std::max(nEnums, 0));
}

void IParam::InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                        const char* label, int flags, const char* group, const Shape& shape,
                        EParamUnit unit, DisplayFunc displayFunc)
{
  mType = kTypeDouble;
  mName = name ? name : "";
  mLabel = label ? label : "";
  mGroup = group ? group : "";
  mFlags = flags;
  mUnit = unit;
  mMin = minVal;
  // This keeps the range at least one step wide: min 0, max 0, step 1 gives max 1.
  mMax = std::max(maxVal, minVal + step);
  mStep = step;
  mShape = shape.Clone();
  mDisplayFunc = displayFunc;
  mDisplayTexts.clear();
  // Decimals follow the step: step 0.01 gives 2, step 0.5 gives 1, and step 1 or 10 gives 0. The
  // 1e-9 stops 0.01 rounding up to 3.
  mDisplayPrecision = step > 0. ? std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9))) : 0;
  // The value starts at the default, after it has been rounded to the step and clamped.
  mDefault = Constrain(defaultVal);
  mValue = mDefault;
}

double IParam::Constrain(double value) const
{
  // Only stepped parameters snap to the step; for example, step 0.25 takes 0.3 to 0.25.
  if (GetStepped() && mStep > 0.)
    value = std::round(value / mStep) * mStep;
  return std::clamp(value, mMin, mMax);
}

double IParam::ToNormalized(double value) const
{
  // The clamp also catches a shape result that falls just outside 0 to 1.
  return std::clamp(mShape->ValueToNormalized(Constrain(value), *this), 0., 1.);
}

double IParam::FromNormalized(double normalized) const
{
  return Constrain(mShape->NormalizedToValue(std::clamp(normalized, 0., 1.), *this));
}

void IParam::Set(double value)
{
  // A non-finite value leaves the parameter unchanged.
  if (std::isfinite(value))
    mValue = Constrain(value);
}

void IParam::SetNormalized(double normalized)
{
  // The normalised value a host read back and sends again keeps the value exactly: converting it
  // back could move a continuous value by a rounding step.
  if (std::isfinite(normalized) && normalized != GetNormalized())
    Set(FromNormalized(normalized));
}

const char* IParam::GetDisplayText(int index) const
{
  return index >= 0 && index < NDisplayTexts() ? mDisplayTexts[index].c_str() : "";
}

std::string IParam::GetDisplay(double value) const
{
  std::string display;
  if (mDisplayFunc)
    mDisplayFunc(value, display);
  else if (mType == kTypeEnum)
    display = GetDisplayText(static_cast<int>(std::lround(Constrain(value))));
  else
  {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", mDisplayPrecision, value);
    display = text;
    // Example: -0.04 at 1 decimal prints "-0.0" and is shown as "0.0".
    if (display[0] == '-' && display.find_first_not_of("-0.") == std::string::npos)
      display.erase(0, 1); // no "-0.0"
  }
  return display;
}

std::string IParam::GetDisplayWithLabel() const
{
  std::string display = GetDisplay();
  // Enum texts get no unit label.
  if (!mLabel.empty() && mType != kTypeEnum)
    display += " " + mLabel;
  return display;
}

std::optional<double> IParam::StringToValue(const char* text) const
{
  if (!text)
    return std::nullopt;

  // Display texts are matched first, ignoring case, and the match returns its index, so "Off" can
  // select entry 0.
  for (int i = 0; i < NDisplayTexts(); i++)
    if (!mDisplayTexts[i].empty() && strcasecmp(text, mDisplayTexts[i].c_str()) == 0)
      return static_cast<double>(i);

  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // The text is rejected when no number is read, on overflow, or when the result is not finite.
  if (end == text || errno == ERANGE || !std::isfinite(value))
    return std::nullopt;

  while (std::isspace(static_cast<unsigned char>(*end)))
    end++;
  // Only whitespace or the label, ignoring case, may follow the number: with label "Hz", "440 hz"
  // gives 440. The value is returned without Constrain.
  if (*end && !(mLabel.size() && strcasecmp(end, mLabel.c_str()) == 0))
    return std::nullopt;
  return value;
}

} // namespace iplug
