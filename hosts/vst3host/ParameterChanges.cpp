/*
 * Queues keep their points in the order added, with no sorting by sample offset. ParameterChanges
 * finds a parameter's queue by a linear search over ids and appends a new queue when none matches.
 */
#include "ParameterChanges.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace vst3host {

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
  if (index < 0 || index >= getPointCount())
    return kInvalidArgument;
  sampleOffset = mPoints[index].first;
  value = mPoints[index].second;
  return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
  // The new point's index is the count before appending, so the first point gets 0.
  index = getPointCount();
  mPoints.emplace_back(sampleOffset, value);
  return kResultOk;
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
  return index >= 0 && index < getParameterCount() ? &mQueues[index] : nullptr;
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
  // On a match, index is left at the position of the existing queue.
  for (index = 0; index < getParameterCount(); index++)
    if (mQueues[index].getParameterId() == id)
      return &mQueues[index];
  mQueues.emplace_back(id);
  return &mQueues.back();
}

void ParameterChanges::add(ParamID id, ParamValue value, int32 sampleOffset)
{
  int32 index = 0;
  // index serves as the out-parameter of both calls; only the returned queue is used here.
  addParameterData(id, index)->addPoint(sampleOffset, value, index);
}

} // namespace vst3host
