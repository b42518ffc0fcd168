#include "IPlugAPIBase.h"

namespace iplug {

IPlugAPIBase::IPlugAPIBase(const Config& config)
: IPluginBase(config)
{
}

} // namespace iplug
