/*
 * The controller describes each parameter through a ParameterInfo that the caller supplies, and
 * converts values between normalized, plain and text forms. The host hands it an
 * IComponentHandler, which carries edits back to the host. setComponentState receives the
 * component's state stream, and getState and setState handle the controller's own state.
 */
#pragma once
// The edit controller (parameters as a host shows them) and the host's component handler, through
// which edits made on the plug-in's side reach the host.

#include "ibstream.h"
#include "ipluginbase.h"
#include "vsttypes.h"

#include <cstddef>

namespace Steinberg {
class IPlugView;
}

namespace Steinberg::Vst {

struct ParameterInfo
{
  // Bit values ORed into flags. The low bits start at 1 << 0, and kIsProgramChange and kIsBypass
  // are 32768 and 65536.
  enum ParameterFlags
  {
    kNoFlags = 0,
    kCanAutomate = 1 << 0,
    kIsReadOnly = 1 << 1,
    kIsWrapAround = 1 << 2,
    kIsList = 1 << 3,
    kIsHidden = 1 << 4,
    kIsProgramChange = 1 << 15,
    kIsBypass = 1 << 16,
  };

  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  int32 stepCount; // 0: continuous, 1: toggle, n: n + 1 discrete values
  ParamValue defaultNormalizedValue;
  UnitID unitId;
  int32 flags;
};

// Bits ORed into the argument of restartComponent.
enum RestartFlags
{
  kReloadComponent = 1 << 0,
  kIoChanged = 1 << 1,
  kParamValuesChanged = 1 << 2,
  kLatencyChanged = 1 << 3,
  kParamTitlesChanged = 1 << 4,
};

class IComponentHandler : public FUnknown
{
public:
  // One gesture brackets its performEdit calls between beginEdit and endEdit for the same id, the
  // counterpart of audioMasterBeginEdit and audioMasterEndEdit on the VST 2 side.
  virtual tresult PLUGIN_API beginEdit(ParamID id) = 0;
  virtual tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) = 0;
  virtual tresult PLUGIN_API endEdit(ParamID id) = 0;
  virtual tresult PLUGIN_API restartComponent(int32 flags) = 0;

  static constexpr UID iid = InlineUID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
};

class IEditController : public IPluginBase
{
public:
  virtual tresult PLUGIN_API setComponentState(IBStream* state) = 0;
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;
  virtual int32 PLUGIN_API getParameterCount() = 0;
  virtual tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
  // The text is written into the caller's String128.
  virtual tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
  virtual tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) = 0;
  // These two convert in opposite directions for one id, so applying one and then the other
  // returns the value passed in.
  virtual ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
  virtual ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
  virtual ParamValue PLUGIN_API getParamNormalized(ParamID id) = 0;
  virtual tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) = 0;
  virtual tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) = 0;
  /** The caller owns the one reference of the view returned; null when there is none. */
  virtual IPlugView* PLUGIN_API createView(FIDString name) = 0;

  static constexpr UID iid = InlineUID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
};

} // namespace Steinberg::Vst

// These offsets fix the layout; the 12 bytes between defaultNormalizedValue and flags hold it and
// unitId.
static_assert(sizeof(Steinberg::Vst::ParameterInfo) == 792 &&
              offsetof(Steinberg::Vst::ParameterInfo, stepCount) == 772 &&
              offsetof(Steinberg::Vst::ParameterInfo, defaultNormalizedValue) == 776 &&
              offsetof(Steinberg::Vst::ParameterInfo, flags) == 788);
