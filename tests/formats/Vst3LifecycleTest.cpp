// Creation, the calls hosts make in their own orders, buses, and tear-down with every reference
// given back.

#include "Vst3Fixture.h"
#include "vst3/ustring.h"

namespace vst3test {
namespace {

using LifecycleTest = Vst3Test;

// Returns the interface or null. On success the caller owns one reference and must release it, and
// the tests count these through the values that release returns.
template <typename Interface>
Interface* Query(FUnknown* object)
{
  void* result = nullptr;
  return object->queryInterface(Interface::iid.data(), &result) == kResultOk ? static_cast<Interface*>(result) : nullptr;
}

// EXPECT rather than ASSERT lets the caller continue with a null result. The callers assert
// non-null where they go on to use it, and the caller owns the returned reference.
IComponent* CreateComponent(IPluginFactory* factory, const TUID cid)
{
  void* obj = nullptr;
  EXPECT_EQ(factory->createInstance(cid, IComponent::iid.data(), &obj), kResultOk);
  return static_cast<IComponent*>(obj);
}

// A scanner creates, initializes, asks for the processor and 32-bit support, counts buses and
// activates without ever setting up processing.
TEST_F(LifecycleTest, ScanWithoutSetupOrController)
{
  IComponent* component = CreateComponent(module.factory(), classInfo.cid);
  ASSERT_NE(component, nullptr);
  ASSERT_EQ(component->initialize(&context), kResultOk);
  IAudioProcessor* processor = Query<IAudioProcessor>(component);
  ASSERT_NE(processor, nullptr);
  EXPECT_EQ(processor->canProcessSampleSize(kSample32), kResultTrue);
  EXPECT_EQ(processor->canProcessSampleSize(kSample64), kResultTrue);
  // kSample32 and kSample64 are 0 and 1 in the SDK, so 2 names no sample size.
  EXPECT_EQ(processor->canProcessSampleSize(2), kResultFalse);
  EXPECT_EQ(component->getBusCount(kAudio, Vst::kInput), 1);
  EXPECT_EQ(component->setActive(true), kResultOk);
  EXPECT_EQ(component->setActive(false), kResultOk);
  EXPECT_EQ(component->terminate(), kResultOk);
  // The processor and the component are one object with one count. Releasing the queried interface
  // leaves the creation reference, so it gives 1.
  EXPECT_EQ(processor->release(), 1u);
  EXPECT_EQ(component->release(), 0u);
  // Terminate must have given back every reference to the context that initialize took.
  EXPECT_EQ(context.refs(), 0);
}

TEST_F(LifecycleTest, InitializeTwiceTerminateTwiceAndEveryReferenceGivenBack)
{
  IComponent* component = CreateComponent(module.factory(), classInfo.cid);
  ASSERT_EQ(component->initialize(&context), kResultOk);
  EXPECT_EQ(context.runLoop.timerCount(), 1) << "the UI timer runs on the host's run loop";

  // The controller is the same object as the component, so this initialize is the second one on
  // that object.
  IEditController* controller = Query<IEditController>(component);
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->initialize(&context), kResultOk);
  EXPECT_EQ(context.runLoop.timerCount(), 1) << "a second initialize registers nothing more";
  EXPECT_EQ(controller->getParameterCount(), kNumParams + 2) << "nor makes parameters twice";

  ASSERT_EQ(controller->setComponentHandler(&handler), kResultOk);
  EXPECT_GT(handler.refs(), 0);
  EXPECT_GT(context.refs(), 0);

  // A null handler releases the previous one, bringing its count back to zero.
  EXPECT_EQ(controller->setComponentHandler(nullptr), kResultOk);
  EXPECT_EQ(handler.refs(), 0);
  EXPECT_EQ(controller->terminate(), kResultOk);
  EXPECT_EQ(component->terminate(), kResultOk);
  EXPECT_EQ(context.refs(), 0);
  // One teardown must leave no timer, because the second initialize registered none.
  EXPECT_EQ(context.runLoop.refs(), 0);
  EXPECT_EQ(context.runLoop.timerCount(), 0);

  // The Query above took a reference, so this release gives 1. The component's own release then
  // reaches 0 and destroys the object.
  EXPECT_EQ(controller->release(), 1u);
  EXPECT_EQ(component->release(), 0u);
}

TEST_F(LifecycleTest, TerminateThenInitializeAgainStillWorks)
{
  IComponent* component = CreateComponent(module.factory(), classInfo.cid);
  // Without a context there is no run loop and so no timer. Initializing again after terminate,
  // this time with a context, must then register the timer normally.
  ASSERT_EQ(component->initialize(nullptr), kResultOk) << "no host context";
  EXPECT_EQ(component->terminate(), kResultOk);
  EXPECT_EQ(component->initialize(&context), kResultOk);
  EXPECT_EQ(context.runLoop.timerCount(), 1);
  EXPECT_EQ(component->terminate(), kResultOk);
  EXPECT_EQ(component->release(), 0u);
  EXPECT_EQ(context.refs(), 0);
}

TEST_F(LifecycleTest, HostTeardownReleasesHandlerContextAndObject)
{
  {
    // The inner scope ends the instance's life at its closing brace. Its destructor must release
    // the handler, the context and the timer.
    auto plugin = MakeStarted(48000., 256, kSample32);
    EXPECT_GT(handler.refs(), 0);
    EXPECT_GT(context.refs(), 0);
  }
  EXPECT_EQ(handler.refs(), 0);
  EXPECT_EQ(context.refs(), 0);
  EXPECT_EQ(context.runLoop.timerCount(), 0);
}

TEST_F(LifecycleTest, InterfacesOfOneObject)
{
  auto plugin = MakePlugin();
  // Both interfaces must resolve to the very same object: FUnknown through the component and
  // IPluginBase through the controller.
  FUnknown* unknown = Query<FUnknown>(plugin->component);
  IPluginBase* base = Query<IPluginBase>(plugin->controller);
  EXPECT_EQ(unknown, static_cast<FUnknown*>(plugin->component)) << "FUnknown is the component base";
  EXPECT_EQ(base, static_cast<IPluginBase*>(plugin->component));
  unknown->release();
  base->release();

  // The sentinel is used again here, so the test proves that a refused query also clears obj.
  void* obj = reinterpret_cast<void*>(1);
  const UID connectionPoint = InlineUID(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);
  EXPECT_EQ(plugin->component->queryInterface(connectionPoint.data(), &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(plugin->component->queryInterface(IComponent::iid.data(), nullptr), kInvalidArgument);
}

// From SDK 3.7.0 a host asks the component, or the processor it took from it, which process-context
// fields to fill; Quenvara reads none.
TEST_F(LifecycleTest, AsksForNoProcessContextFields)
{
  IComponent* component = CreateComponent(module.factory(), classInfo.cid);
  ASSERT_NE(component, nullptr);
  ASSERT_EQ(component->initialize(&context), kResultOk);
  auto* requirements = Query<IProcessContextRequirements>(component);
  ASSERT_NE(requirements, nullptr);
  EXPECT_EQ(requirements->getProcessContextRequirements(), 0u);

  IAudioProcessor* processor = Query<IAudioProcessor>(component);
  ASSERT_NE(processor, nullptr);
  auto* fromProcessor = Query<IProcessContextRequirements>(processor);
  EXPECT_EQ(fromProcessor, requirements) << "one object, one answer";
  // Its own base: through another interface's vtable, slot 3 would be a different method.
  EXPECT_NE(static_cast<void*>(requirements), static_cast<void*>(component));
  EXPECT_NE(static_cast<void*>(requirements), static_cast<void*>(processor));

  // Four references are held at this point: creation, the processor query, and the two
  // requirements queries. They count down 3, 2, 1, 0 across the four releases.
  EXPECT_EQ(fromProcessor->release(), 3u) << "each query took one reference";
  EXPECT_EQ(requirements->release(), 2u);
  EXPECT_EQ(component->terminate(), kResultOk);
  EXPECT_EQ(processor->release(), 1u);
  EXPECT_EQ(component->release(), 0u);
  EXPECT_EQ(context.refs(), 0);
}

// What the layer answers with "not implemented" (or an equivalent refusal), and views it has none of.
TEST_F(LifecycleTest, CallsAnsweredNotImplemented)
{
  auto plugin = MakePlugin();
  TUID cid{};
  RoutingInfo in{}, out{};
  String128 text{};
  UnitID unit = 0;
  EXPECT_EQ(plugin->component->getControllerClassId(cid), kNotImplemented);
  EXPECT_EQ(plugin->component->setIoMode(kAdvanced), kNotImplemented);
  EXPECT_EQ(plugin->component->getRoutingInfo(in, out), kNotImplemented);
  EXPECT_EQ(plugin->units->getProgramInfo(1, 0, "name", text), kNotImplemented);
  EXPECT_EQ(plugin->units->setUnitProgramData(1, 0, nullptr), kNotImplemented);
  EXPECT_EQ(plugin->units->hasProgramPitchNames(1, 0), kResultFalse);
  EXPECT_EQ(plugin->units->getProgramPitchName(1, 0, 60, text), kResultFalse);
  EXPECT_EQ(plugin->units->getUnitByBus(kAudio, Vst::kInput, 0, 0, unit), kResultFalse);
  // View names are matched exactly, so "Editor" with a capital gets no view while the window tests
  // open "editor". A null name gets none either.
  EXPECT_EQ(plugin->controller->createView("Editor"), nullptr);
  EXPECT_EQ(plugin->controller->createView(nullptr), nullptr);
  // Neither latency nor tail is reported: both are zero samples.
  EXPECT_EQ(plugin->processor->getLatencySamples(), 0u);
  EXPECT_EQ(plugin->processor->getTailSamples(), 0u);
}

TEST_F(LifecycleTest, OneStereoInputAndOneStereoOutputBus)
{
  auto plugin = MakePlugin();
  IComponent* component = plugin->component;
  EXPECT_EQ(component->getBusCount(kAudio, Vst::kInput), 1);
  EXPECT_EQ(component->getBusCount(kAudio, Vst::kOutput), 1);
  EXPECT_EQ(component->getBusCount(kEvent, Vst::kInput), 0);
  EXPECT_EQ(component->getBusCount(kEvent, Vst::kOutput), 0);

  for (BusDirection dir : {Vst::kInput, Vst::kOutput})
  {
    BusInfo bus{};
    ASSERT_EQ(component->getBusInfo(kAudio, dir, 0, bus), kResultOk);
    EXPECT_EQ(bus.direction, dir);
    EXPECT_EQ(bus.channelCount, 2);
    EXPECT_EQ(bus.busType, kMain);
    EXPECT_EQ(bus.flags, static_cast<uint32>(BusInfo::kDefaultActive));
    EXPECT_EQ(toString8(bus.name), dir == Vst::kInput ? "Input" : "Output");
    // Only bus 0 of audio exists, so index 1 is out of range. There are no event buses, so event
    // index 0 is invalid, and activating an event bus fails the same way.
    EXPECT_EQ(component->getBusInfo(kAudio, dir, 1, bus), kInvalidArgument);
    EXPECT_EQ(component->getBusInfo(kEvent, dir, 0, bus), kInvalidArgument);
    EXPECT_EQ(component->activateBus(kAudio, dir, 0, true), kResultOk);
    EXPECT_EQ(component->activateBus(kEvent, dir, 0, true), kInvalidArgument);
  }
}

TEST_F(LifecycleTest, RefusesEveryArrangementButStereoAndKeepsReportingStereo)
{
  auto plugin = MakePlugin();
  IAudioProcessor* processor = plugin->processor;
  struct Case
  {
    std::vector<SpeakerArrangement> ins, outs;
    tresult expected;
  };
  const SpeakerArrangement stereo = SpeakerArr::kStereo, mono = SpeakerArr::kMono;
  const Case cases[] = {
    {{stereo}, {stereo}, kResultTrue},
    {{mono}, {mono}, kResultFalse},
    {{mono}, {stereo}, kResultFalse},
    {{stereo}, {mono}, kResultFalse},
    {{stereo, stereo}, {stereo}, kResultFalse},
    {{}, {stereo}, kResultFalse},
    {{0x7}, {0x7}, kResultFalse},
  };
  // Each case is checked afterwards for both directions. Even after a refused arrangement, each
  // bus must still report stereo, so a refusal leaves nothing half-applied.
  for (const Case& c : cases)
  {
    auto ins = c.ins, outs = c.outs;
    EXPECT_EQ(processor->setBusArrangements(ins.data(), static_cast<int32>(ins.size()), outs.data(),
                                            static_cast<int32>(outs.size())),
              c.expected);
    for (BusDirection dir : {Vst::kInput, Vst::kOutput})
    {
      SpeakerArrangement arr = 0;
      EXPECT_EQ(processor->getBusArrangement(dir, 0, arr), kResultOk);
      EXPECT_EQ(arr, stereo);
    }
  }
  SpeakerArrangement arr = 0;
  EXPECT_EQ(processor->getBusArrangement(Vst::kInput, 1, arr), kInvalidArgument);
  // Null arrays with a count of 1 are answered kResultFalse, the same as any other refused
  // arrangement.
  EXPECT_EQ(processor->setBusArrangements(nullptr, 1, nullptr, 1), kResultFalse);
}

TEST_F(LifecycleTest, SetupAcceptsOnly32And64BitSamples)
{
  auto plugin = MakePlugin();
  struct Case
  {
    ProcessSetup setup;
    tresult expected;
  };
  // A wrong sample size gives kResultFalse. A sample rate or block size out of range gives
  // kInvalidArgument. Rates from 8000 to 768000 are accepted, while 10 is refused.
  const Case cases[] = {
    {{kRealtime, kSample32, 512, 44100.}, kResultOk},
    {{kOffline, kSample64, 64, 96000.}, kResultOk},
    {{kRealtime, 2, 512, 44100.}, kResultFalse},
    {{kRealtime, -1, 512, 44100.}, kResultFalse},
    {{kRealtime, kSample32, 512, 0.}, kInvalidArgument},
    {{kRealtime, kSample32, 512, NAN}, kInvalidArgument},
    {{kRealtime, kSample32, 512, 8000.}, kResultOk},
    {{kRealtime, kSample32, 512, 768000.}, kResultOk},
    {{kRealtime, kSample32, 512, 1e-321}, kInvalidArgument}, // zero in the engine's single precision
    {{kRealtime, kSample32, 512, 10.}, kInvalidArgument},     // the detectors would run away
    {{kRealtime, kSample32, 512, 1e300}, kInvalidArgument},   // infinite in single precision
    {{kRealtime, kSample32, -1, 44100.}, kInvalidArgument},
  };
  for (const Case& c : cases)
  {
    ProcessSetup setup = c.setup;
    // The message tags a failure with its sample size only. Cases that share kSample32 are
    // therefore told apart by the order in which their failures appear.
    EXPECT_EQ(plugin->processor->setupProcessing(setup), c.expected) << setup.symbolicSampleSize;
  }
}

} // namespace
} // namespace vst3test
