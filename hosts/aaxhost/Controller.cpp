/*
 * Answers an instance's sample-rate and automation queries, and queues each automation request
 * under a mutex until the test takes them.
 */
#include "Controller.h"

#include <utility>

namespace aaxhost {

AAX_Result Controller::GetSampleRate(AAX_CSampleRate* rate) const
{
  // On a set failure result, the output stays untouched and the caller sees only the code.
  if (sampleRateResult == AAX_SUCCESS)
    *rate = sampleRate;
  return sampleRateResult;
}

AAX_IAutomationDelegate* Controller::GetAutomationDelegate() const
{
  // The controller itself serves as the delegate; the const_cast is needed because the getter is
  // const.
  return offersAutomation ? const_cast<Controller*>(this) : nullptr;
}

AAX_Result Controller::PostTouchRequest(AAX_CParamID paramID)
{
  return Record({Request::kTouch, paramID, 0.});
}

AAX_Result Controller::PostSetValueRequest(AAX_CParamID paramID, double normalizedValue)
{
  return Record({Request::kSetValue, paramID, normalizedValue});
}

AAX_Result Controller::PostReleaseRequest(AAX_CParamID paramID)
{
  return Record({Request::kRelease, paramID, 0.});
}

AAX_Result Controller::Record(Request request)
{
  std::lock_guard lock(mMutex);
  mRequests.push_back(std::move(request));
  return AAX_SUCCESS;
}

std::vector<Controller::Request> Controller::TakeRequests()
{
  std::lock_guard lock(mMutex);
  return std::exchange(mRequests, {});
}

} // namespace aaxhost
