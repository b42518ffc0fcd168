/*
 * Copies the plug-in's identity out of its configuration, and saves and restores its state as one
 * double per parameter in index order. Presets keep such chunks in a fixed number of slots.
 * MakeDefaultPreset, MakePresetFromPairs and EnsureDefaultPreset fill the first empty slots in
 * slot order. RestorePreset feeds a slot's chunk through UnserializeState, and ModifyPreset
 * replaces a slot with SerializeState's output. A restore sets every parameter before
 * OnValuesReplaced runs once.
 */
#include "IPlugPluginBase.h"

#include <optional>

namespace iplug {

// A null bundle ID becomes an empty string, since a std::string cannot be built from a null
// pointer.
IPluginBase::IPluginBase(const Config& config)
: IGEditorDelegate(config.nParams)
, mConfig(config)
, mPluginName(config.pluginName)
, mProductName(config.productName)
, mMfrName(config.mfrName)
, mBundleID(config.bundleID ? config.bundleID : "")
, mVersion(config.vendorVersion)
, mUniqueID(config.uniqueID)
, mMfrID(config.mfrID)
, mLatency(config.latency)
, mPresets(config.nPresets)
{
}

bool IPluginBase::SerializeState(IByteChunk& chunk) const
{
  for (int i = 0; i < NParams(); i++)
  {
    const double value = GetParam(i)->Value();
    chunk.Put(&value);
  }
  return true;
}

int IPluginBase::UnserializeState(const IByteChunk& chunk, int startPos)
{
  // All or nothing: a short chunk changes no parameter. No allocation: a host may recall a
  // preset on its audio thread.
  const int size = NParams() * static_cast<int>(sizeof(double));
  // The check subtracts rather than adds, so that startPos plus size cannot overflow. For example,
  // 3 parameters need 24 bytes, so a 30-byte chunk accepts startPos 0 to 6, and a chunk under 24
  // bytes rejects every position.
  if (startPos < 0 || startPos > chunk.Size() - size)
    return -1;

  int pos = startPos;
  for (int i = 0; i < NParams(); i++)
  {
    double value;
    pos = chunk.Get(&value, pos);
    // Set constrains the value to the parameter, so a stored value outside the current range is
    // pulled back in.
    GetParam(i)->Set(value);
  }
  OnValuesReplaced();
  // With startPos 8 and 3 parameters this returns 32, where any data that follows begins.
  return pos;
}

const char* IPluginBase::GetPresetName(int idx) const
{
  return idx >= 0 && idx < NPresets() ? mPresets[idx].mName.c_str() : "";
}

const IByteChunk* IPluginBase::GetPresetState(int idx) const
{
  return idx >= 0 && idx < NPresets() && mPresets[idx].mInitialized ? &mPresets[idx].mChunk : nullptr;
}

bool IPluginBase::RestorePreset(int idx)
{
  const IByteChunk* state = GetPresetState(idx);
  // Fails on an empty slot as well as on an index out of range.
  return state && UnserializeState(*state, 0) >= 0;
}

bool IPluginBase::ModifyPreset(int idx)
{
  if (idx < 0 || idx >= NPresets())
    return false;
  // Serializes into a fresh chunk and moves it in, so the slot ends up holding only this state.
  IByteChunk chunk;
  SerializeState(chunk);
  mPresets[idx].mChunk = std::move(chunk);
  mPresets[idx].mInitialized = true;
  return true;
}

bool IPluginBase::RenamePreset(int idx, const char* name)
{
  if (idx < 0 || idx >= NPresets() || !name)
    return false;
  mPresets[idx].mName = name;
  return true;
}

IPluginBase::IPreset* IPluginBase::FirstEmptyPreset()
{
  for (IPreset& preset : mPresets)
    if (!preset.mInitialized)
      return &preset;
  return nullptr;
}

void IPluginBase::MakeDefaultPreset(const char* name, int nPresets)
{
  // Each round takes the next empty slot, and rounds after the slots run out do nothing.
  for (int i = 0; i < nPresets; i++)
    MakePresetFromPairs(name, {});
}

void IPluginBase::MakePresetFromPairs(const char* name, const std::vector<std::pair<int, double>>& named)
{
  IPreset* preset = FirstEmptyPreset();
  if (!preset)
    return;

  // Unnamed entries stay empty and fall back to the current value; when an index is named twice,
  // the later pair wins.
  std::vector<std::optional<double>> values(NParams());
  for (const auto& [idx, value] : named)
    if (idx >= 0 && idx < NParams())
      values[idx] = value;

  IByteChunk chunk;
  for (int i = 0; i < NParams(); i++)
  {
    // Stored as given, without constraining; that happens on restore. With 3 parameters at 0.5 and
    // the pair (1, 2.0), the chunk holds 0.5, 2.0, 0.5.
    const double value = values[i].value_or(GetParam(i)->Value());
    chunk.Put(&value);
  }
  // A null name gives an empty name.
  preset->mName = name ? name : "";
  preset->mChunk = std::move(chunk);
  preset->mInitialized = true;
}

void IPluginBase::EnsureDefaultPreset()
{
  // Each call fills one slot, so the loop runs once per empty slot.
  while (FirstEmptyPreset())
    MakePresetFromPairs("Empty", {});
}

} // namespace iplug
