/*
 * Implements one object that answers as component, audio processor, edit controller, unit info and
 * process-context requirements, so the host's controller calls reach the same parameters the
 * processor uses. The reference count starts at one for the creator. Each successful
 * queryInterface adds a reference, and release deletes the object when the count reaches zero.
 * initialize keeps the first non-null host context, and terminate gives back that context and the
 * component handler, so terminate can run again from the destructor. Unit and program-list queries
 * search the vectors a derived class fills through addUnit and addProgramList.
 */
#include "singlecomponenteffect.h"

#include "ustring.h"

namespace Steinberg::Vst {

// A null name is stored as an empty string, so later c_str() calls always have text.
ProgramList::ProgramList(const char8* name, ProgramListID id)
: mName(name ? name : "")
, mId(id)
{
}

void ProgramList::getInfo(ProgramListInfo& info) const
{
  info.id = mId;
  // The name is cut to 127 UTF-16 units plus the terminator, because toString16 keeps one unit of
  // the 128 for the NUL.
  toString16(mName.c_str(), info.name, 128);
  info.programCount = getCount();
}

tresult ProgramList::getProgramName(int32 programIndex, String128 name) const
{
  // Rejects both index directions and a null output buffer before the names vector is indexed.
  if (programIndex < 0 || programIndex >= getCount() || !name)
    return kInvalidArgument;
  toString16(mNames[programIndex].c_str(), name, 128);
  return kResultOk;
}

SingleComponentEffect::SingleComponentEffect() = default;

SingleComponentEffect::~SingleComponentEffect()
{
  // terminate nulls each pointer after releasing it, so running it here after the host already did
  // releases nothing a second time.
  terminate(); // a host that never terminated still gets its references back
}

tresult PLUGIN_API SingleComponentEffect::queryInterface(const TUID iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  void* found = nullptr;
  // Each static_cast picks the base sub-object for that interface. With multiple inheritance the
  // bases sit at different addresses, so one uncast this would be wrong for every interface but
  // one.
  if (iidEqual(iid, FUnknown::iid.data()) || iidEqual(iid, IPluginBase::iid.data()) ||
      iidEqual(iid, IComponent::iid.data()))
    found = static_cast<IComponent*>(this);
  else if (iidEqual(iid, IAudioProcessor::iid.data()))
    found = static_cast<IAudioProcessor*>(this);
  else if (iidEqual(iid, IEditController::iid.data()))
    found = static_cast<IEditController*>(this);
  else if (iidEqual(iid, IUnitInfo::iid.data()))
    found = static_cast<IUnitInfo*>(this);
  else if (iidEqual(iid, IProcessContextRequirements::iid.data()))
    found = static_cast<IProcessContextRequirements*>(this);

  *obj = found;
  // On a miss *obj has already been set to null. Only a hit adds the reference that the caller
  // must release.
  if (!found)
    return kNoInterface;
  addRef();
  return kResultOk;
}

uint32 PLUGIN_API SingleComponentEffect::addRef()
{
  // The atomic increment returns the new count.
  return ++mRefCount;
}

uint32 PLUGIN_API SingleComponentEffect::release()
{
  // The count is the value the atomic decrement returned, not a second load. Of two threads
  // releasing at the same time, only the one that takes it from 1 to 0 deletes, and it returns the
  // local copy without touching members.
  const uint32 count = --mRefCount;
  if (count == 0)
    delete this;
  return count;
}

tresult PLUGIN_API SingleComponentEffect::initialize(FUnknown* context)
{
  // Only the first non-null context is kept and referenced. Later calls and a null context change
  // nothing and still report success.
  if (context && !mHostContext)
  {
    mHostContext = context;
    mHostContext->addRef();
  }
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::terminate()
{
  // Releases the handler reference through the same exchange the host uses, so a handler still set
  // at terminate is not leaked.
  setComponentHandler(nullptr);
  if (mHostContext)
  {
    // Released and then nulled, so a second terminate finds nothing to release.
    mHostContext->release();
    mHostContext = nullptr;
  }
  return kResultOk;
}

// There is no separate controller class ID to report.
tresult PLUGIN_API SingleComponentEffect::getControllerClassId(TUID)
{
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::setIoMode(IoMode)
{
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::getRoutingInfo(RoutingInfo&, RoutingInfo&)
{
  return kNotImplemented;
}

// The stream is not read, because the state already belongs to this object.
tresult PLUGIN_API SingleComponentEffect::setComponentState(IBStream*)
{
  return kResultOk;
}

int32 PLUGIN_API SingleComponentEffect::getParameterCount()
{
  return parameters.getParameterCount();
}

tresult PLUGIN_API SingleComponentEffect::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
  // An index outside the container gives null, which is reported as kInvalidArgument.
  const Parameter* parameter = parameters.getParameterByIndex(paramIndex);
  if (!parameter)
    return kInvalidArgument;
  // Copies the whole ParameterInfo struct into the host's structure.
  info = parameter->getInfo();
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                                String128 string)
{
  const Parameter* parameter = parameters.getParameter(id);
  if (!parameter || !string)
    return kInvalidArgument;
  // A null output buffer is rejected before toString writes 128 units into it.
  parameter->toString(valueNormalized, string);
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getParamValueByString(ParamID id, TChar* string,
                                                                ParamValue& valueNormalized)
{
  const Parameter* parameter = parameters.getParameter(id);
  if (!parameter || !string)
    return kInvalidArgument;
  // An unknown ID or null text gives kInvalidArgument, and text that names no value gives
  // kResultFalse.
  return parameter->fromString(string, valueNormalized) ? kResultOk : kResultFalse;
}

ParamValue PLUGIN_API SingleComponentEffect::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
  const Parameter* parameter = parameters.getParameter(id);
  // An unknown ID returns the value unchanged instead of failing.
  return parameter ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue PLUGIN_API SingleComponentEffect::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
  const Parameter* parameter = parameters.getParameter(id);
  return parameter ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue PLUGIN_API SingleComponentEffect::getParamNormalized(ParamID id)
{
  const Parameter* parameter = parameters.getParameter(id);
  // An unknown ID reads as 0.
  return parameter ? parameter->getNormalized() : 0.;
}

tresult PLUGIN_API SingleComponentEffect::setParamNormalized(ParamID id, ParamValue value)
{
  Parameter* parameter = parameters.getParameter(id);
  if (!parameter)
    return kInvalidArgument;
  // Whether the value changed, or a non-finite value was ignored, is dropped here. Any known ID
  // reports kResultOk.
  parameter->setNormalized(value);
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setComponentHandler(IComponentHandler* handler)
{
  // The new handler gets its reference before the old one is released. Passing the same handler
  // again therefore goes from 1 to 2 and back to 1, never reaching 0 in between.
  if (handler)
    handler->addRef();
  // The atomic exchange gives beginEdit and the other edit calls either the old or the new
  // pointer, never a half-written one.
  if (IComponentHandler* previous = mComponentHandler.exchange(handler))
    previous->release();
  return kResultOk;
}

IPlugView* PLUGIN_API SingleComponentEffect::createView(FIDString)
{
  // No editor view is offered for any name.
  return nullptr;
}

int32 PLUGIN_API SingleComponentEffect::getUnitCount()
{
  return static_cast<int32>(mUnits.size());
}

tresult PLUGIN_API SingleComponentEffect::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
  // Checks the bounds so the host can probe indices without indexing past mUnits.
  if (unitIndex < 0 || unitIndex >= getUnitCount())
    return kInvalidArgument;
  info = mUnits[unitIndex];
  return kResultOk;
}

int32 PLUGIN_API SingleComponentEffect::getProgramListCount()
{
  return static_cast<int32>(mProgramLists.size());
}

tresult PLUGIN_API SingleComponentEffect::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
  if (listIndex < 0 || listIndex >= getProgramListCount())
    return kInvalidArgument;
  mProgramLists[listIndex].getInfo(info);
  return kResultOk;
}

const ProgramList* SingleComponentEffect::findProgramList(ProgramListID listId) const
{
  // A linear search. If two lists share an ID, the first one added wins.
  for (const ProgramList& list : mProgramLists)
    if (list.getID() == listId)
      return &list;
  return nullptr;
}

tresult PLUGIN_API SingleComponentEffect::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
  const ProgramList* list = findProgramList(listId);
  // An unknown list ID is kInvalidArgument. Otherwise the list checks the program index itself.
  return list ? list->getProgramName(programIndex, name) : kInvalidArgument;
}

tresult PLUGIN_API SingleComponentEffect::getProgramInfo(ProgramListID, int32, CString, String128)
{
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::hasProgramPitchNames(ProgramListID, int32)
{
  return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::getProgramPitchName(ProgramListID, int32, int16, String128)
{
  return kResultFalse;
}

UnitID PLUGIN_API SingleComponentEffect::getSelectedUnit()
{
  return mSelectedUnit;
}

tresult PLUGIN_API SingleComponentEffect::selectUnit(UnitID unitId)
{
  // Only IDs added through addUnit are accepted. mSelectedUnit starts at kRootUnitId even when no
  // unit with that ID was added.
  for (const UnitInfo& unit : mUnits)
    if (unit.id == unitId)
    {
      mSelectedUnit = unitId;
      return kResultOk;
    }
  return kInvalidArgument;
}

tresult PLUGIN_API SingleComponentEffect::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&)
{
  return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::setUnitProgramData(int32, int32, IBStream*)
{
  return kNotImplemented;
}

uint32 PLUGIN_API SingleComponentEffect::getProcessContextRequirements()
{
  // 0 sets no requirement flags.
  return 0;
}

tresult SingleComponentEffect::beginEdit(ParamID id)
{
  // The handler is loaded once, so the null check and the call use the same pointer.
  IComponentHandler* handler = mComponentHandler.load();
  // Without a handler the edit is not forwarded and kResultFalse is returned.
  return handler ? handler->beginEdit(id) : kResultFalse;
}

tresult SingleComponentEffect::performEdit(ParamID id, ParamValue valueNormalized)
{
  IComponentHandler* handler = mComponentHandler.load();
  return handler ? handler->performEdit(id, valueNormalized) : kResultFalse;
}

tresult SingleComponentEffect::endEdit(ParamID id)
{
  IComponentHandler* handler = mComponentHandler.load();
  return handler ? handler->endEdit(id) : kResultFalse;
}

tresult SingleComponentEffect::restartComponent(int32 flags)
{
  IComponentHandler* handler = mComponentHandler.load();
  return handler ? handler->restartComponent(flags) : kResultFalse;
}

} // namespace Steinberg::Vst
