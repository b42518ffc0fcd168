#include "IPlugVST2.h"

namespace iplug {

IPlugVST2::IPlugVST2(const InstanceInfo&, const Config& config)
: IPlugAPIBase(config)
, IPlugProcessor(config)
{
}

} // namespace iplug
