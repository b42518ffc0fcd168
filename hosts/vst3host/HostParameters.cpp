/*
 * Keeps a map from parameter id to the host's value and a queued flag, guarded by one mutex. set
 * writes through to the controller and queues the value. takePerformedEdits, run by reload and
 * queueForNextBlock, pulls the handler's unsent edits and queues the last value of each. reload
 * then overwrites values from the controller without touching queued, so a queued entry goes out
 * with the value read back.
 */
#include "HostParameters.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace vst3host {

HostParameters::HostParameters(IEditController& controller, ComponentHandler& handler)
: mController(controller)
, mHandler(handler)
{
  reload();
}

void HostParameters::set(ParamID id, ParamValue value)
{
  std::lock_guard lock(mMutex);
  mController.setParamNormalized(id, value);
  mValues[id] = {value, true};
}

ParamValue HostParameters::get(ParamID id)
{
  std::lock_guard lock(mMutex);
  // operator[] inserts a zero entry for an unknown id, so get on an unknown id returns 0 and adds
  // it to the map.
  return mValues[id].value;
}

void HostParameters::reload()
{
  std::lock_guard lock(mMutex);
  takePerformedEdits(); // made before the state was loaded: the host took them as they came
  for (int32 i = 0; i < mController.getParameterCount(); i++)
  {
    ParameterInfo info{};
    if (mController.getParameterInfo(i, info) == kResultOk)
      mValues[info.id].value = mController.getParamNormalized(info.id);
  }
}

void HostParameters::queueForNextBlock(ParameterChanges& changes)
{
  std::lock_guard lock(mMutex);
  takePerformedEdits();
  for (auto& [id, value] : mValues)
    if (value.queued)
    {
      changes.add(id, value.value);
      value.queued = false;
    }
}

void HostParameters::takePerformedEdits()
{
  ParameterChanges performed;
  mHandler.sendPerformedEdits(performed);
  for (int32 q = 0; q < performed.getParameterCount(); q++)
  {
    IParamValueQueue* queue = performed.getParameterData(q);
    int32 offset = 0;
    ParamValue value = 0.;
    // Only a queue's last point counts: edits of 0.2 then 0.7 on one id leave 0.7 queued.
    if (queue->getPoint(queue->getPointCount() - 1, offset, value) == kResultOk)
      mValues[queue->getParameterId()] = {value, true};
  }
}

} // namespace vst3host
