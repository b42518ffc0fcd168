#pragma once
// One session with a VST2 plug-in through its effect record alone, as a host drives it: names and
// texts, a program change, and the test signal processed. What the plug-in answered is kept as a
// transcript, so a session on one system can be compared with the same session on another.

#include "vst2/aeffectx.h"

#include <optional>
#include <string>
#include <vector>

using Vst2Entry = AEffect*(VSTCALLBACK*)(audioMasterCallback);

constexpr int kSessionProgram = 4;  // "Vinyl Prep"
constexpr int kStoredParam = 5;     // M-Width, changed before the program is left
constexpr float kStoredValue = 0.25f;

struct Transcript
{
  std::vector<std::string> lines; // texts and parameter values
  std::vector<float> output;      // the processed signal, block by block, left then right
};

/** The host callback of the session: a VST 2.4 host that answers only its version. */
VstIntPtr VSTCALLBACK SessionHostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                          void* ptr, float opt);

/** Runs the session on a new instance from entry, and closes it. */
Transcript RunSession(Vst2Entry entry);

/** transcript.txt and output.f32 in folder. */
bool WriteTranscript(const Transcript& transcript, const std::string& folder);
std::optional<Transcript> ReadTranscript(const std::string& folder);
