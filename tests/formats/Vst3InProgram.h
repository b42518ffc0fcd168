#pragma once
// Quenvara made in the test program rather than loaded from the bundle, through a factory of the
// test's own with the bundle's class ID: a test then reaches the object behind the interfaces (its
// filters, its editor, opened offscreen as a view would open it). The test owns the factory's
// reference.

#include "Quenvara.h"
#include "vst3/pluginfactory.h"

namespace vst3test {

inline Steinberg::FUnknown* MakeQuenvaraInProgram(void*)
{
  return static_cast<Steinberg::Vst::IAudioProcessor*>(iplug::MakePlug(iplug::InstanceInfo{}));
}

/** Null when the class cannot be registered. */
inline Steinberg::CPluginFactory* MakeInProgramFactory(const Steinberg::TUID cid)
{
  using namespace Steinberg;
  auto* factory = new CPluginFactory(PFactoryInfo("test", "", "", 0));
  const PClassInfo2 info(cid, PClassInfo::kManyInstances, "Audio Module Class", "Quenvara", 0, "Fx", nullptr, nullptr,
                         nullptr);
  if (!factory->registerClass(&info, MakeQuenvaraInProgram))
  {
    factory->release();
    return nullptr;
  }
  return factory;
}

} // namespace vst3test
