#include "IPlugVST3.h"

namespace iplug {

IPlugVST3::IPlugVST3(const InstanceInfo&, const Config& config)
: IPlugAPIBase(config)
, IPlugProcessor(config)
{
}

} // namespace iplug
