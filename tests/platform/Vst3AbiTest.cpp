// The VST3 declarations against the binary facts hosts rely on: vtable slots, result codes and the
// byte order of IDs on Linux.

#include "vst3/iplugview.h"
#include "vst3/irunloop.h"
#include "vst3/ivstaudioprocessor.h"
#include "vst3/ivstcomponent.h"
#include "vst3/ivsteditcontroller.h"
#include "vst3/ivstunits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

/** The vtable slot of a virtual member function, from its Itanium-ABI member pointer. */
template <typename MemberFunction>
long Slot(MemberFunction f)
{
  // Under the Itanium C++ ABI, a pointer to a virtual member function is a pair: an adjustment and
  // a value equal to one plus the function's byte offset in the vtable.
  struct
  {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  } rep;
  // Fails to compile if the member pointer isn't this two-word pair.
  static_assert(sizeof f == sizeof rep);
  std::memcpy(&rep, &f, sizeof rep);
  // For example, release on a 64-bit build has offset 16, so the value is 17 and the slot is (17 −
  // 1) / 8 = 2. This holds only for virtual functions, since a non-virtual member pointer holds an
  // address instead.
  return static_cast<long>((rep.ptr - 1) / sizeof(void*));
}

TEST(Vst3Abi, VtableSlots)
{
  // Each pair is a computed slot and the slot hosts expect. A mismatch would make a host call the
  // wrong method through the interface.
  const std::pair<long, long> slots[] = {
    {Slot(&FUnknown::queryInterface), 0},           {Slot(&FUnknown::release), 2},
    {Slot(&IPluginFactory::createInstance), 6},     {Slot(&IPluginFactory2::getClassInfo2), 7},
    {Slot(&IPluginFactory3::setHostContext), 9},    {Slot(&IComponent::initialize), 3},
    {Slot(&IComponent::getControllerClassId), 5},   {Slot(&IComponent::setActive), 11},
    {Slot(&IComponent::getState), 13},              {Slot(&IAudioProcessor::setBusArrangements), 3},
    {Slot(&IAudioProcessor::setupProcessing), 7},   {Slot(&IAudioProcessor::process), 9},
    {Slot(&IAudioProcessor::getTailSamples), 10},   {Slot(&IEditController::setComponentState), 5},
    {Slot(&IEditController::getParamValueByString), 11}, {Slot(&IEditController::setComponentHandler), 16},
    {Slot(&IEditController::createView), 17},       {Slot(&IComponentHandler::restartComponent), 6},
    {Slot(&IUnitInfo::getProgramName), 7},          {Slot(&IUnitInfo::setUnitProgramData), 14},
    {Slot(&IParameterChanges::addParameterData), 5}, {Slot(&IParamValueQueue::addPoint), 6},
    {Slot(&IBStream::tell), 6},                     {Slot(&Linux::IRunLoop::unregisterTimer), 6},
    {Slot(&Linux::ITimerHandler::onTimer), 3},     {Slot(&Linux::IEventHandler::onFDIsSet), 3},
    {Slot(&Linux::IRunLoop::registerEventHandler), 3}, {Slot(&IPlugView::attached), 4},
    {Slot(&IPlugView::onWheel), 6},                 {Slot(&IPlugView::getSize), 9},
    {Slot(&IPlugView::setFrame), 12},               {Slot(&IPlugView::checkSizeConstraint), 14},
    {Slot(&IPlugFrame::resizeView), 3},             {Slot(&IPlugViewContentScaleSupport::setContentScaleFactor), 3},
    {Slot(&IProcessContextRequirements::getProcessContextRequirements), 3},
  };
  // The index in the failure message says which pair differs.
  for (size_t i = 0; i < std::size(slots); i++)
    EXPECT_EQ(slots[i].first, slots[i].second) << "entry " << i;
}

// Hosts compare these codes numerically, so the declared values must match the ones expected on
// Linux.
TEST(Vst3Abi, ResultCodesAreLinuxValues)
{
  EXPECT_EQ(kResultOk, 0);
  EXPECT_EQ(kResultTrue, 0);
  EXPECT_EQ(kResultFalse, 1);
  EXPECT_EQ(kNoInterface, -1);
  EXPECT_EQ(kInvalidArgument, 2);
  EXPECT_EQ(kNotImplemented, 3);
}

TEST(Vst3Abi, IDsAreBigEndianWords)
{
  const unsigned char component[16] = {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01,
                                       0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
  // The interface ID's bytes must match exactly, because queryInterface compares them byte for
  // byte.
  EXPECT_EQ(std::memcmp(IComponent::iid.data(), component, 16), 0);
  // IProcessContextRequirements (SDK 3.7.0 on): a host asks for it by exactly these bytes.
  const unsigned char contextRequirements[16] = {0x2A, 0x65, 0x43, 0x03, 0xEF, 0x76, 0x4E, 0x3D,
                                                 0x95, 0xB5, 0xFE, 0x83, 0x73, 0x0E, 0xF6, 0xD0};
  EXPECT_EQ(std::memcmp(IProcessContextRequirements::iid.data(), contextRequirements, 16), 0);

  TUID bytes;
  // Each 32-bit word is written most significant byte first, so the words 0x01020304 through
  // 0x0D0E0F10 lay out bytes 1 to 16 in order.
  FUID(0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10).toTUID(bytes);
  for (int i = 0; i < 16; i++)
    EXPECT_EQ(bytes[i], i + 1);
  EXPECT_TRUE(iidEqual(bytes, bytes));
  // A null ID compares unequal rather than equal.
  EXPECT_FALSE(iidEqual(bytes, nullptr));
}

} // namespace
