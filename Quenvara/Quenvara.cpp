#include "Quenvara.h"

#include "wdl/mutex.h"

Quenvara::Quenvara(const iplug::InstanceInfo& info)
: iplug::Plugin(info, quenvara::kConfig)
{
  InitParameters();
  mMakeGraphicsFunc = [this] { return MakeEditorGraphics(); };
  mLayoutFunc = [this](iplug::igraphics::IGraphics* g) { LayoutEditor(*g); };
  mMHFilter = std::make_unique<HighpassFilter2>();
  mLMFilter = std::make_unique<LowpassFilter2>();
  MakePresets();
}

Quenvara::~Quenvara()
{
  mMHFilter.reset();
  mLMFilter.reset();
}

#if !defined VST2_API // the VST2 entry point constructs under a lock of its own
iplug::Plugin* iplug::MakePlug(const iplug::InstanceInfo& info)
{
  // Hosts may create instances on several threads at once; constructions run one at a time.
  static WDL_Mutex sMutex;
  WDL_MutexLock lock(&sMutex);
  return new Quenvara(info);
}
#endif
