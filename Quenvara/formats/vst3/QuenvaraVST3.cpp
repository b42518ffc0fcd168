// The VST3 module: its hooks, its factory and the one class it offers, whose processor and edit
// controller are one Quenvara object.

#include "Quenvara.h"

#include "vst3/moduleentry.h"
#include "vst3/pluginfactory.h"

#include <cstdio>

using namespace Steinberg;

bool InitModule()
{
  return true;
}

bool DeinitModule()
{
  return true;
}

namespace {

FUnknown* createInstance(void*)
{
  return static_cast<Vst::IAudioProcessor*>(iplug::MakePlug(iplug::InstanceInfo{}));
}

/** Major, minor, revision of the configuration's version word. */
const char* VersionText()
{
  static char text[16];
  std::snprintf(text, sizeof text, "%d.%d.%d", quenvara::kVersion >> 16, quenvara::kVersion >> 8 & 0xFF,
                quenvara::kVersion & 0xFF);
  return text;
}

} // namespace

IPluginFactory* PLUGIN_API GetPluginFactory()
{
  if (gPluginFactory)
  {
    gPluginFactory->addRef();
    return gPluginFactory;
  }

  static const PFactoryInfo factoryInfo(quenvara::kMfrName, "https://www.example.com/quenvara",
                                        "support@example.com", PFactoryInfo::kUnicode);
  auto* factory = new CPluginFactory(factoryInfo);
  gPluginFactory = factory;

  const FUID uid(0xF2AEE70D, 0x00DE4F4E, quenvara::kMfrID, quenvara::kUniqueID);
  TUID cid;
  uid.toTUID(cid);

  static const PClassInfo2 componentClass(cid, PClassInfo::kManyInstances, "Audio Module Class",
                                          quenvara::kPluginName, kSimpleModeSupported, "Fx|Spatial", nullptr,
                                          VersionText(), "VST 3.7.2");
  factory->registerClass(&componentClass, createInstance, nullptr);
  return gPluginFactory;
}
