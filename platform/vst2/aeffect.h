#pragma once
// The VST 2.4 effect record and the functions through which host and plug-in call each other. The
// layout is the public interface's on x86-64, where Linux and Windows x64 agree: pointer-sized slots
// are intptr_t (never long, which Windows x64 keeps at 32 bits), natural alignment, zeroed padding.

#include <cstddef>
#include <cstdint>

using VstInt32 = int32_t;
using VstIntPtr = intptr_t;

// Windows x64 has one calling convention and ignores the marker; it matters for 32-bit x86 only.
#if defined _WIN32
  #define VSTCALLBACK __cdecl
#else
  #define VSTCALLBACK
#endif

struct AEffect;

/** Host to plug-in requests, and plug-in to host requests: the same shape both ways. effect may be
 *  null in calls to the host made before the entry point has returned. */
using AEffectDispatcherProc = VstIntPtr(VSTCALLBACK*)(AEffect* effect, VstInt32 opcode, VstInt32 index,
                                                      VstIntPtr value, void* ptr, float opt);
using audioMasterCallback = AEffectDispatcherProc;
/** inputs and outputs hold numInputs and numOutputs channel pointers. */
using AEffectProcessProc = void(VSTCALLBACK*)(AEffect* effect, float** inputs, float** outputs, VstInt32 sampleFrames);
using AEffectProcessDoubleProc = void(VSTCALLBACK*)(AEffect* effect, double** inputs, double** outputs,
                                                    VstInt32 sampleFrames);
/** Values are normalised, 0 to 1. */
using AEffectSetParameterProc = void(VSTCALLBACK*)(AEffect* effect, VstInt32 index, float value);
using AEffectGetParameterProc = float(VSTCALLBACK*)(AEffect* effect, VstInt32 index);

/** Four characters packed as one 32-bit value, the first in the most significant byte. */
constexpr VstInt32 VstFourChars(const char (&code)[5])
{
  return static_cast<VstInt32>(static_cast<uint32_t>(code[0]) << 24 | static_cast<uint32_t>(code[1]) << 16 |
                               static_cast<uint32_t>(code[2]) << 8 | static_cast<uint32_t>(code[3]));
}

constexpr VstInt32 kEffectMagic = VstFourChars("VstP");

/** Owned by the plug-in, returned by its entry point, valid until the plug-in has handled effClose. */
struct AEffect
{
  VstInt32 magic;                           // kEffectMagic
  AEffectDispatcherProc dispatcher;
  AEffectProcessProc process;               // deprecated: adds its output to the output buffers
  AEffectSetParameterProc setParameter;
  AEffectGetParameterProc getParameter;
  VstInt32 numPrograms;
  VstInt32 numParams;
  VstInt32 numInputs;
  VstInt32 numOutputs;
  VstInt32 flags;                           // VstAEffectFlags
  VstIntPtr resvd1;                         // the host's: never read or written by the plug-in
  VstIntPtr resvd2;                         // the host's
  VstInt32 initialDelay;                    // latency in samples
  VstInt32 realQualities;                   // deprecated
  VstInt32 offQualities;                    // deprecated
  float ioRatio;                            // deprecated
  void* object;                             // the plug-in's instance
  void* user;                               // some hosts overwrite it: not to be relied on
  VstInt32 uniqueID;                        // four characters
  VstInt32 version;
  AEffectProcessProc processReplacing;      // overwrites the output buffers
  AEffectProcessDoubleProc processDoubleReplacing;
  char future[56];
};

static_assert(sizeof(void*) == 8, "the layout below is the 64-bit one");
static_assert(offsetof(AEffect, magic) == 0);
static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, process) == 16);
static_assert(offsetof(AEffect, setParameter) == 24);
static_assert(offsetof(AEffect, getParameter) == 32);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, numParams) == 44);
static_assert(offsetof(AEffect, numInputs) == 48);
static_assert(offsetof(AEffect, numOutputs) == 52);
static_assert(offsetof(AEffect, flags) == 56);
static_assert(offsetof(AEffect, resvd1) == 64);
static_assert(offsetof(AEffect, resvd2) == 72);
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, realQualities) == 84);
static_assert(offsetof(AEffect, offQualities) == 88);
static_assert(offsetof(AEffect, ioRatio) == 92);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, user) == 104);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, version) == 116);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, processDoubleReplacing) == 128);
static_assert(offsetof(AEffect, future) == 136);
static_assert(sizeof(AEffect) == 192);

/** The record's flags. */
enum VstAEffectFlags : VstInt32
{
  effFlagsHasEditor = 1 << 0,            // the editor opcodes are answered
  effFlagsCanReplacing = 1 << 4,         // processReplacing is there; hosts refuse plug-ins without it
  effFlagsProgramChunks = 1 << 5,        // state goes through effGetChunk/effSetChunk
  effFlagsIsSynth = 1 << 8,              // an instrument
  effFlagsCanDoubleReplacing = 1 << 12,  // processDoubleReplacing is there
};
