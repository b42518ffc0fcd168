#pragma once
// The configuration record a plug-in hands its framework base, and the per-instance creation info.

#include "vst2/aeffect.h"

namespace iplug {

struct Config
{
  int nParams = 0;
  int nPresets = 0;
  const char* channelIOStr = "";
  const char* pluginName = "";
  const char* productName = "";
  const char* mfrName = "";
  int vendorVersion = 0;       // major << 16 | minor << 8 | revision
  int uniqueID = 0;            // four characters, first in the most significant byte
  int mfrID = 0;
  int latency = 0;
  bool plugDoesMidiIn = false;
  bool plugDoesMidiOut = false;
  bool plugDoesMPE = false;
  bool plugDoesChunks = false;
  int plugType = 0;            // 0: audio effect
  bool plugHasUI = false;
  int plugWidth = 0;
  int plugHeight = 0;
  int plugMinWidth = 0;
  int plugMaxWidth = 0;
  int plugMinHeight = 0;
  int plugMaxHeight = 0;
  bool plugHostResize = false;
  const char* bundleID = "";
};

/** What a format hands to a new instance. VST3 and AAX pass nothing; VST2 adds the host callback. */
struct InstanceInfo
{
  audioMasterCallback mVSTHostCallback = nullptr;
};

} // namespace iplug
