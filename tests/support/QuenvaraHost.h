#pragma once
// A Quenvara whose host records what it is told, for tests that drive the plug-in as a host does.

#include "Quenvara.h"

#include <mutex>
#include <utility>
#include <vector>

class RecordingQuenvara : public Quenvara
{
public:
  using Edit = std::pair<int, double>; // parameter index, value in display units

  RecordingQuenvara() : Quenvara(iplug::InstanceInfo{}) {}

  /** The host sets a parameter to a value in display units. */
  void HostSets(int paramIdx, double value)
  {
    SetParameterFromHost(paramIdx, GetParam(paramIdx)->ToNormalized(value));
  }

  /** The framework's pass after construction. */
  void Initialize() { OnParamReset(iplug::kReset); }

  /** What the layout does when the editor has been built. */
  void EditorBuilt()
  {
    mEditorBuilt = true;
    OnParamChange(kBandLink);
  }

  std::vector<Edit> TakeEdits()
  {
    std::lock_guard lock(mEditsMutex);
    return std::exchange(mEdits, {});
  }
  int TakeUICalls() { return std::exchange(mUICalls, 0); }

  void OnParamChangeUI(int paramIdx, iplug::EParamSource source) override
  {
    mUICalls++;
    Quenvara::OnParamChangeUI(paramIdx, source);
  }

protected:
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override
  {
    std::lock_guard lock(mEditsMutex); // hosts are told from the UI thread and from host threads
    mEdits.emplace_back(paramIdx, GetParam(paramIdx)->FromNormalized(normalizedValue));
  }

private:
  std::mutex mEditsMutex;
  std::vector<Edit> mEdits;
  int mUICalls = 0;
};
