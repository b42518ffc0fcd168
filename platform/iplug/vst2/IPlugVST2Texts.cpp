// Programs, and the texts the host asks for or sends: every text written into a host buffer is cut
// to the length the interface gives for it and terminated; a missing buffer gets nothing.

#include "IPlugVST2.h"

#include <cstring>
#include <string>

namespace iplug {

namespace {

// Hosts give parameter names more room than the nominal eight characters (Ardour 128 bytes, Carla
// 256, REAPER takes about 24): names are cut where program names are.
constexpr int kMaxParamNameChars = kVstMaxProgNameLen;
// The longest parameter text a host may send; anything further is not read.
constexpr int kMaxHostTextChars = 255;

VstIntPtr WriteText(void* buffer, const char* text, int maxChars)
{
  if (!buffer)
    return 0;
  auto* out = static_cast<char*>(buffer);
  const size_t n = strnlen(text, maxChars);
  std::memcpy(out, text, n);
  out[n] = '\0';
  return 1;
}

std::string ReadText(const void* text, int maxChars)
{
  const auto* chars = static_cast<const char*>(text);
  return std::string(chars, strnlen(chars, maxChars));
}

} // namespace

// The values go with the program the host leaves, then the new one is recalled.
VstIntPtr IPlugVST2::SetProgram(VstIntPtr program)
{
  if (program < 0 || program >= NPresets())
    return 0;
  ParamChangeScope changes(*this); // the values stored, recalled and passed, with no other change between
  {
    std::lock_guard lock(mProgramMutex);
    ModifyPreset(mCurrentProgram);
    RestorePreset(static_cast<int>(program));
    mCurrentProgram = static_cast<int>(program);
  }
  OnParamReset(kPresetRecall);
  OnRestoreState();
  return 0;
}

VstIntPtr IPlugVST2::GetProgramName(int program, void* buffer)
{
  if (program < 0 || program >= NPresets())
    return 0;
  std::lock_guard lock(mProgramMutex);
  return WriteText(buffer, GetPresetName(program), kVstMaxProgNameLen);
}

VstIntPtr IPlugVST2::SetProgramName(const void* name)
{
  if (!name)
    return 0;
  std::lock_guard lock(mProgramMutex);
  RenamePreset(mCurrentProgram, ReadText(name, kVstMaxProgNameLen).c_str());
  return 0;
}

VstIntPtr IPlugVST2::GetParamText(VstInt32 opcode, int paramIdx, void* buffer) const
{
  const IParam* param = GetParam(paramIdx);
  if (!param)
    return 0;
  if (opcode == effGetParamName)
    WriteText(buffer, param->GetName(), kMaxParamNameChars);
  else if (opcode == effGetParamLabel)
    WriteText(buffer, param->GetLabel(), kVstMaxParamStrLen);
  else
    WriteText(buffer, param->GetDisplay().c_str(), kVstMaxParamStrLen);
  return 0;
}

// Applied as a value from the host: an item text, or a number with or without the unit.
VstIntPtr IPlugVST2::SetParamFromString(int paramIdx, const void* text)
{
  IParam* param = GetParam(paramIdx);
  if (!param || !text)
    return 0;
  const std::optional<double> value = param->StringToValue(ReadText(text, kMaxHostTextChars).c_str());
  if (!value)
    return 0;
  SetParameterFromHost(paramIdx, param->ToNormalized(*value));
  return 1;
}

VstIntPtr IPlugVST2::GetPluginText(VstInt32 opcode, void* buffer) const
{
  switch (opcode)
  {
    case effGetEffectName: return WriteText(buffer, GetPluginName(), kVstMaxEffectNameLen);
    case effGetVendorString: return WriteText(buffer, GetMfrName(), kVstMaxVendorStrLen);
    default: return WriteText(buffer, GetProductName(), kVstMaxProductStrLen);
  }
}

} // namespace iplug
