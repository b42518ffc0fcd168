#pragma once
// The AAX format wrapper: one plug-in instance as a AAX host sees it.

#include "../IPlugAPIBase.h"
#include "../IPlugProcessor.h"

namespace iplug {

class IPlugAAX : public IPlugAPIBase, public IPlugProcessor
{
public:
  IPlugAAX(const InstanceInfo& info, const Config& config);
};

} // namespace iplug
