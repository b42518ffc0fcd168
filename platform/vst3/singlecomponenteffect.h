#pragma once
// A plug-in whose processor and edit controller are one object: reference counting, the interface
// queries, the host context and component handler, the parameter objects, the units with their
// program lists, and the process-context fields asked for (none). Buses, processing and state are
// left to the derived class.

#include "ivstaudioprocessor.h"
#include "ivstcomponent.h"
#include "ivsteditcontroller.h"
#include "ivstunits.h"
#include "vstparameters.h"

#include <atomic>
#include <string>
#include <vector>

namespace Steinberg::Vst {

/** A named list of programs, offered to the host through IUnitInfo. */
class ProgramList
{
public:
  ProgramList(const char8* name, ProgramListID id);

  void addProgram(const char8* name) { mNames.emplace_back(name ? name : ""); }
  ProgramListID getID() const { return mId; }
  int32 getCount() const { return static_cast<int32>(mNames.size()); }
  void getInfo(ProgramListInfo& info) const;
  tresult getProgramName(int32 programIndex, String128 name) const;

private:
  std::string mName;
  ProgramListID mId;
  std::vector<std::string> mNames;
};

class SingleComponentEffect : public IComponent,
                              public IAudioProcessor,
                              public IEditController,
                              public IUnitInfo,
                              public IProcessContextRequirements
{
public:
  /** Starts with one reference, the creator's. */
  SingleComponentEffect();
  virtual ~SingleComponentEffect();
  SingleComponentEffect(const SingleComponentEffect&) = delete;
  SingleComponentEffect& operator=(const SingleComponentEffect&) = delete;

  // FUnknown. FUnknown and IPluginBase are answered with the IComponent base.
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override;
  uint32 PLUGIN_API release() override;

  // IPluginBase: keeps a reference to the host context; both calls may come more than once.
  tresult PLUGIN_API initialize(FUnknown* context) override;
  tresult PLUGIN_API terminate() override;

  // IComponent: there is no separate controller class, no I/O mode and no routing to report.
  tresult PLUGIN_API getControllerClassId(TUID classId) override;
  tresult PLUGIN_API setIoMode(IoMode mode) override;
  tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;

  // IEditController
  /** The component's state is this object's own, already applied by setState. */
  tresult PLUGIN_API setComponentState(IBStream* state) override;
  int32 PLUGIN_API getParameterCount() override;
  tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
  tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) override;
  tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) override;
  ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
  ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) override;
  ParamValue PLUGIN_API getParamNormalized(ParamID id) override;
  tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override;
  tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override;
  IPlugView* PLUGIN_API createView(FIDString name) override;

  // IUnitInfo
  int32 PLUGIN_API getUnitCount() override;
  tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) override;
  int32 PLUGIN_API getProgramListCount() override;
  tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) override;
  tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) override;
  tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                    String128 attributeValue) override;
  tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) override;
  tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                         String128 name) override;
  UnitID PLUGIN_API getSelectedUnit() override;
  tresult PLUGIN_API selectUnit(UnitID unitId) override;
  tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                                  UnitID& unitId) override;
  tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) override;

  // IProcessContextRequirements: nothing is read from the process context, so no field is asked for.
  uint32 PLUGIN_API getProcessContextRequirements() override;

  // Edits made on the plug-in's side, passed to the host's component handler when there is one.
  tresult beginEdit(ParamID id);
  tresult performEdit(ParamID id, ParamValue valueNormalized);
  tresult endEdit(ParamID id);
  tresult restartComponent(int32 flags);

  FUnknown* getHostContext() const { return mHostContext; }

protected:
  void addUnit(const UnitInfo& unit) { mUnits.push_back(unit); }
  void addProgramList(const ProgramList& list) { mProgramLists.push_back(list); }

  ParameterContainer parameters;

private:
  const ProgramList* findProgramList(ProgramListID listId) const;

  std::atomic<uint32> mRefCount{1};
  FUnknown* mHostContext = nullptr;
  std::atomic<IComponentHandler*> mComponentHandler{nullptr};
  std::vector<UnitInfo> mUnits;
  std::vector<ProgramList> mProgramLists;
  UnitID mSelectedUnit = kRootUnitId;
};

} // namespace Steinberg::Vst
