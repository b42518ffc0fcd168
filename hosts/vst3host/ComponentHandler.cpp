/*
 * Records every call the plug-in makes on the handler under one mutex, so calls from any thread
 * land in order. A performed edit goes into two lists: mEdits, which takeEdits drains with the
 * begin and end calls, and mUnsent, which only sendPerformedEdits drains. Each list is emptied
 * independently of the other.
 */
#include "ComponentHandler.h"

#include <utility>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace vst3host {

tresult PLUGIN_API ComponentHandler::beginEdit(ParamID id)
{
  std::lock_guard lock(mMutex);
  mEdits.push_back({Call::kBegin, id, 0.});
  return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit(ParamID id, ParamValue value)
{
  std::lock_guard lock(mMutex);
  mEdits.push_back({Call::kPerform, id, value});
  // Only performed values go to mUnsent, since begin and end carry no value for the processor.
  mUnsent.push_back({Call::kPerform, id, value});
  return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit(ParamID id)
{
  std::lock_guard lock(mMutex);
  mEdits.push_back({Call::kEnd, id, 0.});
  return kResultOk;
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
  std::lock_guard lock(mMutex);
  mRestarts.push_back(flags);
  return kResultOk;
}

std::vector<ComponentHandler::Edit> ComponentHandler::takeEdits()
{
  std::lock_guard lock(mMutex);
  // Swaps in an empty vector and returns the old one, so each edit is handed out once.
  return std::exchange(mEdits, {});
}

std::vector<int32> ComponentHandler::takeRestarts()
{
  std::lock_guard lock(mMutex);
  return std::exchange(mRestarts, {});
}

void ComponentHandler::sendPerformedEdits(ParameterChanges& changes)
{
  std::lock_guard lock(mMutex);
  for (const Edit& edit : mUnsent)
    changes.add(edit.id, edit.value);
  mUnsent.clear();
}

} // namespace vst3host
