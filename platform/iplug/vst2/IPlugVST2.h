#pragma once
// The VST2 format wrapper: one plug-in instance as a VST2 host sees it.

#include "../IPlugAPIBase.h"
#include "../IPlugProcessor.h"

namespace iplug {

class IPlugVST2 : public IPlugAPIBase, public IPlugProcessor
{
public:
  IPlugVST2(const InstanceInfo& info, const Config& config);
};

} // namespace iplug
