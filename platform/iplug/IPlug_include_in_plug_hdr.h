#pragma once
// Included by a plug-in's header: picks the format wrapper the plug-in class derives from, by the
// format this copy of the plug-in is compiled for (VST3_API, VST2_API or AAX_API).

#include "IPlugConfig.h"

#if defined VST3_API
  #include "vst3/IPlugVST3.h"
namespace iplug { using Plugin = IPlugVST3; }
#elif defined VST2_API
  #include "vst2/IPlugVST2.h"
namespace iplug { using Plugin = IPlugVST2; }
#elif defined AAX_API
  #include "aax/IPlugAAX.h"
namespace iplug { using Plugin = IPlugAAX; }
#else
  #error "compile the plug-in with one of VST3_API, VST2_API or AAX_API"
#endif

namespace iplug {

/** Creates one instance of the plug-in; defined by the plug-in, called by the VST3 and AAX glue. */
Plugin* MakePlug(const InstanceInfo& info);

} // namespace iplug
