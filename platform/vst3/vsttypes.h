/*
 * Shared aliases and constants for the VST3 interfaces: text is UTF-16 in 128-unit fields,
 * parameter values are doubles, and IDs are 32-bit integers.
 */
#pragma once
// The VST-specific basic types and the few enumerations every VST interface uses.

#include "funknown.h"

namespace Steinberg::Vst {

using TChar = char16;
using String128 = TChar[128];
using ParamID = uint32;
using ParamValue = double;
using SampleRate = double;
using Sample32 = float;
using Sample64 = double;
using SpeakerArrangement = uint64;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ProgramListID = int32;

// All 32 bits are set, which is the largest ParamID.
constexpr ParamID kNoParamId = 0xFFFFFFFF;
// SingleComponentEffect reports this as its selected unit until selectUnit accepts another.
constexpr UnitID kRootUnitId = 0;
constexpr UnitID kNoParentUnitId = -1;
constexpr ProgramListID kNoProgramListId = -1;
constexpr uint32 kNoTail = 0;

enum MediaTypes { kAudio = 0, kEvent, kNumMediaTypes };
enum BusDirections { kInput = 0, kOutput };
enum BusTypes { kMain = 0, kAux };
enum IoModes { kSimple = 0, kAdvanced, kOfflineProcessing };

namespace SpeakerArr {
constexpr SpeakerArrangement kEmpty = 0;
constexpr SpeakerArrangement kMono = 1 << 19;
constexpr SpeakerArrangement kStereo = 0x3; // left | right
} // namespace SpeakerArr

} // namespace Steinberg::Vst
