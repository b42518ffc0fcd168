#pragma once
// The VST 2.4 requests (opcodes) both ways, and the structures and constants they carry. Listed are
// those this plug-in answers or makes; a plug-in answers every other opcode with 0, touching nothing.

#include "aeffect.h"

/** Host to plug-in, through AEffect::dispatcher. "buf" is a host buffer for a NUL-terminated text. */
enum AEffectOpcodes : VstInt32
{
  effOpen = 0,                    // once, after the entry point
  effClose = 1,                   // the last call: the plug-in deletes itself
  effSetProgram = 2,              // value: program number
  effGetProgram = 3,              // returns the current program
  effSetProgramName = 4,          // ptr: name of the current program
  effGetProgramName = 5,          // ptr: buf for the current program's name
  effGetParamLabel = 6,           // index: parameter; ptr: buf for its unit
  effGetParamDisplay = 7,         // index: parameter; ptr: buf for its value as text
  effGetParamName = 8,            // index: parameter; ptr: buf for its name
  effSetSampleRate = 10,          // opt: rate
  effSetBlockSize = 11,           // value: most frames per process call
  effMainsChanged = 12,           // value: 1 switched on, 0 off
  effEditGetRect = 13,            // ptr: ERect**, given the address of a rectangle the plug-in owns
  effEditOpen = 14,               // ptr: parent window (Windows: HWND; Linux: X11 window id, value: Display*)
  effEditClose = 15,
  effEditIdle = 19,               // periodic, on the host's UI thread
  effCanBeAutomated = 26,         // index: parameter; returns 1 or 0
  effString2Parameter = 27,       // index: parameter; ptr: text; returns 1 when applied
  effGetProgramNameIndexed = 29,  // index: program; ptr: buf; returns 1 when the program exists
  effGetPlugCategory = 35,        // returns VstPlugCategory
  effGetEffectName = 45,          // ptr: buf
  effGetVendorString = 47,        // ptr: buf
  effGetProductString = 48,       // ptr: buf
  effGetVendorVersion = 49,       // returns the plug-in's version
  effGetVstVersion = 58,          // returns kVstVersion
  effSetProcessPrecision = 77,    // value: VstProcessPrecision; returns 1 when accepted
};

/** Plug-in to host, through the host callback. */
enum AudioMasterOpcodes : VstInt32
{
  audioMasterAutomate = 0,    // index: parameter; opt: its new normalised value
  audioMasterVersion = 1,     // returns the host's interface version
  audioMasterSizeWindow = 15, // index: width; value: height, in pixels; the editor asks for a new size
  audioMasterBeginEdit = 43,  // index: parameter; a gesture starts
  audioMasterEndEdit = 44,    // index: parameter; the gesture ends
};

constexpr VstIntPtr kVstVersion = 2400;

enum VstPlugCategory : VstInt32
{
  kPlugCategEffect = 1,
};

enum VstProcessPrecision : VstInt32
{
  kVstProcessPrecision32 = 0,
  kVstProcessPrecision64 = 1,
};

/** The longest texts, in characters without the NUL, that a host buffer is sure to take. */
enum VstStringConstants : VstInt32
{
  kVstMaxParamStrLen = 8,      // parameter label and display (and, nominally, name)
  kVstMaxProgNameLen = 24,     // program names
  kVstMaxEffectNameLen = 32,
  kVstMaxVendorStrLen = 64,
  kVstMaxProductStrLen = 64,
};

/** The editor's rectangle: width right - left, height bottom - top. */
struct ERect
{
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

static_assert(sizeof(ERect) == 8);
