/*
 * IComponent adds bus queries and state to IPluginBase. A host picks a bus by MediaType, direction
 * and index, and gets its BusInfo back in a struct it supplies. State goes both ways through an
 * IBStream.
 */
#pragma once
// The component: the part of a plug-in a host instantiates, with its buses and its state.

#include "ibstream.h"
#include "ipluginbase.h"
#include "vsttypes.h"

#include <cstddef>

namespace Steinberg::Vst {

struct BusInfo
{
  // Bits ORed into flags.
  enum BusFlags { kDefaultActive = 1 << 0, kIsControlVoltage = 1 << 1 };

  MediaType mediaType;
  BusDirection direction;
  int32 channelCount;
  String128 name;
  BusType busType;
  uint32 flags;
};

struct RoutingInfo
{
  MediaType mediaType;
  int32 busIndex;
  int32 channel;
};

class IComponent : public IPluginBase
{
public:
  virtual tresult PLUGIN_API getControllerClassId(TUID classId) = 0;
  virtual tresult PLUGIN_API setIoMode(IoMode mode) = 0;
  // Valid bus indexes for getBusInfo and activateBus run from 0 up to this count minus one for the
  // same type and direction.
  virtual int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) = 0;
  virtual tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
  virtual tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
  virtual tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
  virtual tresult PLUGIN_API setActive(TBool state) = 0;
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;

  static constexpr UID iid = InlineUID(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
};

} // namespace Steinberg::Vst

// These asserts pin busType at byte 268 and the whole struct at 276 bytes, matching the host's
// layout.
static_assert(sizeof(Steinberg::Vst::BusInfo) == 276 && offsetof(Steinberg::Vst::BusInfo, busType) == 268);
static_assert(sizeof(Steinberg::Vst::RoutingInfo) == 12);
