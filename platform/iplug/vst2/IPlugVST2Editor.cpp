// The editor opcodes and the UI tick. The editor has no window of its own on this platform yet:
// effEditOpen answers 0 (no editor opened) and effEditClose has nothing to close, while the
// rectangle and the idle calls already serve the host.

#include "IPlugVST2.h"

#include <algorithm>
#include <cstdint>

namespace iplug {

VstIntPtr IPlugVST2::EditorDispatch(VstInt32 opcode, void* ptr)
{
  switch (opcode)
  {
    case effEditGetRect: return GetEditorRect(static_cast<ERect**>(ptr));
    case effEditIdle: Tick(); return 0;
    default: return 0;
  }
}

// Hosts ask before the editor opens too; the size is the current one after a resize.
VstIntPtr IPlugVST2::GetEditorRect(ERect** rect)
{
  if (!rect || !GetConfig().plugHasUI)
    return 0;
  int w = GetConfig().plugWidth, h = GetConfig().plugHeight;
  GetEditorWindowSize(w, h);
  auto side = [](int size) { return static_cast<int16_t>(std::clamp(size, 0, int{INT16_MAX})); };
  mEditRect = {0, 0, side(h), side(w)};
  *rect = &mEditRect;
  return 1;
}

void IPlugVST2::Tick()
{
  std::unique_lock lock(mTickMutex, std::try_to_lock);
  if (lock.owns_lock())
    OnTimer();
}

} // namespace iplug
