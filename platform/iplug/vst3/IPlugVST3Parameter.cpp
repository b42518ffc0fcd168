/*
 * Adapts one of the plug-in's parameters to the host's parameter object. InfoOf fills the
 * descriptor once, at construction, and every later conversion asks the referenced IParam, so that
 * parameter must outlive this object.
 */
#include "IPlugVST3Parameter.h"

#include "vst3/ustring.h"

#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace iplug {

namespace {

ParameterInfo InfoOf(const IParam& param, ParamID id)
{
  const bool isList = param.Type() == IParam::kTypeEnum;
  ParameterInfo info{};
  info.id = id;
  toString16(param.GetName(), info.title, 128);
  toString16(param.GetName(), info.shortTitle, 128);
  toString16(param.GetLabel(), info.units, 128);
  // An enum with N display texts reports N-1 steps, so three texts give a stepCount of 2; every
  // other type reports 0, which marks it as continuous.
  info.stepCount = isList ? param.NDisplayTexts() - 1 : 0;
  info.defaultNormalizedValue = param.GetDefault(true);
  info.unitId = kRootUnitId;
  info.flags = (param.GetCanAutomate() ? ParameterInfo::kCanAutomate : 0) | (isList ? ParameterInfo::kIsList : 0);
  return info;
}

} // namespace

IPlugVST3Parameter::IPlugVST3Parameter(const IParam& param, ParamID id)
: Parameter(InfoOf(param, id))
, mParam(param)
{
}

void IPlugVST3Parameter::toString(ParamValue normalized, String128 string) const
{
  toString16(mParam.GetDisplay(toPlain(normalized)).c_str(), string, 128);
}

bool IPlugVST3Parameter::fromString(const TChar* string, ParamValue& normalized) const
{
  const std::optional<double> value = mParam.StringToValue(toString8(string).c_str());
  if (!value)
    return false;
  normalized = mParam.ToNormalized(*value);
  return true;
}

ParamValue IPlugVST3Parameter::toPlain(ParamValue normalized) const
{
  // A non-finite normalized value, NaN or infinity from a host, gives the plain default instead of
  // going through FromNormalized.
  return std::isfinite(normalized) ? mParam.FromNormalized(normalized) : mParam.GetDefault();
}

ParamValue IPlugVST3Parameter::toNormalized(ParamValue plain) const
{
  // The same guard in the other direction: a non-finite plain value gives the normalized default.
  return std::isfinite(plain) ? mParam.ToNormalized(plain) : mParam.GetDefault(true);
}

} // namespace iplug
