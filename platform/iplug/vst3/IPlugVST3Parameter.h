#pragma once
// A VST3 parameter object over one of the plug-in's parameters: the host sees the plug-in's name,
// label, steps, default, display texts and shape.

#include "../IPlugParameter.h"
#include "vst3/vstparameters.h"

namespace iplug {

class IPlugVST3Parameter : public Steinberg::Vst::Parameter
{
public:
  IPlugVST3Parameter(const IParam& param, Steinberg::Vst::ParamID id);

  void toString(Steinberg::Vst::ParamValue normalized, Steinberg::Vst::String128 string) const override;
  bool fromString(const Steinberg::Vst::TChar* string, Steinberg::Vst::ParamValue& normalized) const override;
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue normalized) const override;
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plain) const override;

private:
  const IParam& mParam;
};

} // namespace iplug
