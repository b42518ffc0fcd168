#pragma once
// Quenvara's configuration record: who it is, what it speaks and how large its editor is.

#include "iplug/IPlugConfig.h"

namespace quenvara {

constexpr int FourChars(const char (&code)[5])
{
  return code[0] << 24 | code[1] << 16 | code[2] << 8 | code[3];
}

constexpr int kNumParams = 24;
constexpr int kNumPresets = 7;

constexpr const char* kPluginName = "Quenvara";
constexpr const char* kMfrName = "Halvestra";
constexpr int kVersion = 0x00010002; // 1.0.2
constexpr int kUniqueID = FourChars("qnV7");
constexpr int kMfrID = FourChars("Hlvs");

constexpr int kEditorWidth = 881;
constexpr int kEditorHeight = 440;
constexpr int kEditorFPS = 60;

// The macOS VST3 bundle finds its resources by this identifier; the Windows builds embed them.
#if defined VST3_API
constexpr const char* kBundleID = "com.Halvestra.vst3.Quenvara";
#else
constexpr const char* kBundleID = "";
#endif

constexpr iplug::Config kConfig{
  .nParams = kNumParams,
  .nPresets = kNumPresets,
  .channelIOStr = "2-2",
  .pluginName = kPluginName,
  .productName = kPluginName,
  .mfrName = kMfrName,
  .vendorVersion = kVersion,
  .uniqueID = kUniqueID,
  .mfrID = kMfrID,
  .latency = 0,
  .plugDoesMidiIn = false,
  .plugDoesMidiOut = false,
  .plugDoesMPE = false,
  .plugDoesChunks = false,
  .plugType = 0,
  .plugHasUI = true,
  .plugWidth = kEditorWidth,
  .plugHeight = kEditorHeight,
  .plugMinWidth = 440,
  .plugMaxWidth = 1762,
  .plugMinHeight = 220,
  .plugMaxHeight = 880,
  .plugHostResize = false,
  .bundleID = kBundleID,
};

} // namespace quenvara
