#include "IPlugAAX.h"

namespace iplug {

IPlugAAX::IPlugAAX(const InstanceInfo&, const Config& config)
: IPlugAPIBase(config)
, IPlugProcessor(config)
{
}

} // namespace iplug
