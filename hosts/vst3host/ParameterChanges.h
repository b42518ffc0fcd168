/*
 * Host-side parameter change lists built on HostObject, so the plug-in's addRef and release only
 * count references. Through addParameterData or add, each parameter id gets at most one queue, and
 * each queue holds pairs of sample offset and value. clear drops every queue between blocks.
 */
#pragma once
// The parameter changes a host sends with a block: one queue of points per parameter.

#include "HostObject.h"
#include "vst3/ivstparameterchanges.h"

#include <deque>
#include <utility>
#include <vector>

namespace vst3host {

class ParamValueQueue final : public HostObject<Steinberg::Vst::IParamValueQueue>
{
public:
  explicit ParamValueQueue(Steinberg::Vst::ParamID id) : mId(id) {}

  Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return mId; }
  Steinberg::int32 PLUGIN_API getPointCount() override { return static_cast<Steinberg::int32>(mPoints.size()); }
  Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                         Steinberg::Vst::ParamValue& value) override;
  Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                         Steinberg::int32& index) override;

private:
  Steinberg::Vst::ParamID mId;
  // Pairs of sample offset and value, in the order they were added.
  std::vector<std::pair<Steinberg::int32, Steinberg::Vst::ParamValue>> mPoints;
};

class ParameterChanges : public HostObject<Steinberg::Vst::IParameterChanges>
{
public:
  Steinberg::int32 PLUGIN_API getParameterCount() override { return static_cast<Steinberg::int32>(mQueues.size()); }
  Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
  Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                Steinberg::int32& index) override;

  /** Adds a point to id's queue, making the queue when it is new. */
  void add(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value, Steinberg::int32 sampleOffset = 0);
  // Destroys every queue, so pointers the plug-in got from getParameterData or addParameterData do
  // not outlive this call.
  void clear() { mQueues.clear(); }

private:
  // A deque, because adding at the end keeps earlier elements in place, so queue pointers already
  // handed out survive later additions.
  std::deque<ParamValueQueue> mQueues; // stable addresses
};

} // namespace vst3host
