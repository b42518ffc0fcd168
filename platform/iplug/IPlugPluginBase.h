#pragma once
// The plug-in's identity from its configuration, its factory presets and its saved state.

#include "IByteChunk.h"
#include "IPlugConfig.h"
#include "igraphics/IGEditorDelegate.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace iplug {

class IPluginBase : public igraphics::IGEditorDelegate
{
public:
  explicit IPluginBase(const Config& config);

  const char* GetPluginName() const { return mPluginName.c_str(); }
  const char* GetProductName() const { return mProductName.c_str(); }
  const char* GetMfrName() const { return mMfrName.c_str(); }
  const char* GetBundleID() const { return mBundleID.c_str(); }
  int GetPluginVersion() const { return mVersion; }
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  int GetLatency() const { return mLatency; }
  const Config& GetConfig() const { return mConfig; }

  /** The parameter values as doubles in index order: the whole saved state. */
  bool SerializeState(IByteChunk& chunk) const;
  /** Reads the values written by SerializeState from startPos. A chunk too short for all of them
   *  changes nothing and gives -1; non-finite values leave their parameter alone; every value is
   *  constrained to its parameter. Returns the position after the values. */
  int UnserializeState(const IByteChunk& chunk, int startPos);

  int NPresets() const { return static_cast<int>(mPresets.size()); }
  const char* GetPresetName(int idx) const;
  const IByteChunk* GetPresetState(int idx) const;
  /** Loads a preset's values; the caller then runs the reset pass. */
  bool RestorePreset(int idx);
  /** Replaces a preset's values with the current ones. */
  bool ModifyPreset(int idx);
  bool RenamePreset(int idx, const char* name);

  /** Fills the next nPresets empty slots with the current values. */
  void MakeDefaultPreset(const char* name, int nPresets);
  /** Fills the next empty slot with (index, value) pairs over the current values. Enumerations take
   *  integers and continuous parameters doubles; a pair naming no parameter is ignored. */
  template <typename... Pairs>
  void MakePresetFromNamedParams(const char* name, int nParamsNamed, Pairs... pairs)
  {
    static_assert(sizeof...(Pairs) % 2 == 0, "index and value come in pairs");
    static_assert(((std::is_arithmetic_v<Pairs> || std::is_enum_v<Pairs>) && ...));
    std::vector<std::pair<int, double>> named;
    CollectPairs(named, pairs...);
    if (static_cast<int>(named.size()) > nParamsNamed)
      named.resize(nParamsNamed);
    MakePresetFromPairs(name, named);
  }
  /** Gives every slot still empty the current values, so that a host never sees a blank program. */
  void EnsureDefaultPreset();

protected:
  /** Every value has just been replaced by a restore or a recall, before its pass: whatever was
   *  waiting to be told about the old values is out of date. */
  virtual void OnValuesReplaced() {}

private:
  struct IPreset
  {
    bool mInitialized = false;
    std::string mName;
    IByteChunk mChunk;
  };

  static void CollectPairs(std::vector<std::pair<int, double>>&) {}
  template <typename Index, typename Value, typename... Rest>
  static void CollectPairs(std::vector<std::pair<int, double>>& named, Index idx, Value value, Rest... rest)
  {
    static_assert(std::is_integral_v<Index> || std::is_enum_v<Index>, "a pair starts with a parameter index");
    named.emplace_back(static_cast<int>(idx), static_cast<double>(value));
    CollectPairs(named, rest...);
  }

  void MakePresetFromPairs(const char* name, const std::vector<std::pair<int, double>>& named);
  IPreset* FirstEmptyPreset();

  Config mConfig;
  std::string mPluginName, mProductName, mMfrName, mBundleID;
  int mVersion, mUniqueID, mMfrID, mLatency;
  std::vector<IPreset> mPresets;
};

} // namespace iplug
