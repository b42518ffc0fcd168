/*
 * Creates an instance from the factory's first class, as a host would, and checks that the
 * component is a Quenvara before setting it up and starting it.
 */
#include "Vst3Instance.h"

#include "Check.h"

namespace fuzz {

namespace {

Steinberg::IPluginFactory* Factory()
{
  static Steinberg::IPluginFactory* factory = GetPluginFactory(); // kept for the whole run
  return factory;
}

} // namespace

Vst3Instance::Vst3Instance()
{
  Steinberg::PClassInfo info{};
  Require(Factory()->getClassInfo(0, &info) == Steinberg::kResultOk, "the factory's class");
  mPlugin = std::make_unique<vst3host::PluginInstance>(Factory(), info.cid, mContext, mHandler);
  // plug() later dereferences this pointer, so a failed cast must stop here.
  mPlug = dynamic_cast<Quenvara*>(mPlugin->component);
  Require(mPlug, "the component is a Quenvara");
  mPlugin->setup(44100., kMaxBlockSize, Steinberg::Vst::kSample32);
  mPlugin->start();
}

} // namespace fuzz
