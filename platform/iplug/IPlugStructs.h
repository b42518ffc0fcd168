#pragma once
// The channel layout records of a processor: its buses, and the configurations its channel I/O
// text describes.

#include "wdl/ptrlist.h"

namespace iplug {

enum ERoute
{
  kInput = 0,
  kOutput = 1
};

/** One bus: its direction and how many channels it carries. */
class IBusInfo
{
public:
  IBusInfo(ERoute direction, int nChans) : mDirection(direction), mNChans(nChans) {}

  ERoute GetDirection() const { return mDirection; }
  int NChans() const { return mNChans; }

private:
  ERoute mDirection;
  int mNChans;
};

/** One configuration: its input buses and its output buses, which it owns. */
class IOConfig
{
public:
  IOConfig() = default;
  IOConfig(const IOConfig&) = delete;
  IOConfig& operator=(const IOConfig&) = delete;

  IBusInfo* AddBusInfo(ERoute direction, int nChans);
  /** The bus of that direction and index, or null when the configuration has none there. */
  const IBusInfo* GetBusInfo(ERoute direction, int index) const { return mBusInfo[direction].Get(index); }
  int NBuses(ERoute direction) const { return mBusInfo[direction].GetSize(); }
  int GetTotalNChannels(ERoute direction) const;

private:
  WDL_PtrList_DeleteOnDestroy<IBusInfo> mBusInfo[2];
};

} // namespace iplug
