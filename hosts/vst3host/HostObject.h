#pragma once
// The host's side of the VST3 interface: objects the host owns and lends to the plug-in. They count
// the references the plug-in takes so that a test can see them all given back, but never delete
// themselves: the host decides their lifetime.

#include "vst3/funknown.h"

#include <atomic>

namespace vst3host {

template <class Interface>
class HostObject : public Interface
{
public:
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
  {
    if (!obj)
      return Steinberg::kInvalidArgument;
    if (Steinberg::iidEqual(iid, Steinberg::FUnknown::iid.data()) || Steinberg::iidEqual(iid, Interface::iid.data()))
    {
      addRef();
      *obj = static_cast<Interface*>(this);
      return Steinberg::kResultOk;
    }
    *obj = nullptr;
    return Steinberg::kNoInterface;
  }
  Steinberg::uint32 PLUGIN_API addRef() override { return ++mRefs; }
  Steinberg::uint32 PLUGIN_API release() override { return --mRefs; }

  /** References the plug-in holds now. */
  int refs() const { return static_cast<int>(mRefs.load()); }

private:
  std::atomic<Steinberg::uint32> mRefs{0};
};

} // namespace vst3host
