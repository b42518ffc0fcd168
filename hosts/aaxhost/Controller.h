#pragma once
// What a test host gives an instance: its sample rate, and an automation delegate that records the
// plug-in's touch, set-value and release requests, from whichever thread they come.

#include "aax/AAX_IEffectParameters.h"

#include <mutex>
#include <string>
#include <vector>

namespace aaxhost {

class Controller : public AAX_IController, public AAX_IAutomationDelegate
{
public:
  struct Request
  {
    enum Kind { kTouch, kSetValue, kRelease } kind;
    std::string paramID;
    double value; // set-value requests only
    bool operator==(const Request&) const = default;
  };

  AAX_Result GetSampleRate(AAX_CSampleRate* rate) const override;
  AAX_IAutomationDelegate* GetAutomationDelegate() const override;

  AAX_Result PostTouchRequest(AAX_CParamID paramID) override;
  AAX_Result PostSetValueRequest(AAX_CParamID paramID, double normalizedValue) override;
  AAX_Result PostReleaseRequest(AAX_CParamID paramID) override;

  /** The requests so far, oldest first; they are forgotten. */
  std::vector<Request> TakeRequests();

  AAX_CSampleRate sampleRate = 44100.f;
  AAX_Result sampleRateResult = AAX_SUCCESS;
  bool offersAutomation = true;

private:
  AAX_Result Record(Request request);

  std::mutex mMutex;
  std::vector<Request> mRequests;
};

} // namespace aaxhost
