#pragma once
// The VST3 format wrapper: one plug-in instance as a VST3 host sees it.

#include "../IPlugAPIBase.h"
#include "../IPlugProcessor.h"

namespace iplug {

class IPlugVST3 : public IPlugAPIBase, public IPlugProcessor
{
public:
  IPlugVST3(const InstanceInfo& info, const Config& config);
};

} // namespace iplug
