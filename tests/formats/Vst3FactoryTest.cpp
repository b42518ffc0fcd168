// The module's exports and factory, as a host sees them before it creates anything.

#include "Vst3Fixture.h"
#include "vst3/ustring.h"

#include <dlfcn.h>

namespace vst3test {
namespace {

using FactoryTest = Vst3Test;

// The struct starts zeroed so each field checked below comes from the factory. The flags must
// equal kUnicode alone, with no other bit set. A null pointer must be refused with
// kInvalidArgument.
TEST_F(FactoryTest, FactoryInfoNamesTheMakerWithExampleAddresses)
{
  PFactoryInfo info{};
  ASSERT_EQ(module.factory()->getFactoryInfo(&info), kResultOk);
  EXPECT_STREQ(info.vendor, "Halvestra");
  EXPECT_TRUE(std::string(info.url).find("example.com") != std::string::npos) << info.url;
  EXPECT_TRUE(std::string(info.email).ends_with("@example.com")) << info.email;
  EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
  EXPECT_EQ(module.factory()->getFactoryInfo(nullptr), kInvalidArgument);
}

// Exactly one class is exported, so index 1 is already out of range. The same ID is checked
// through PClassInfo, PClassInfo2 and PClassInfoW, so all three descriptions of the one class must
// agree.
TEST_F(FactoryTest, OneAudioModuleClassWithItsExactClassID)
{
  IPluginFactory* factory = module.factory();
  ASSERT_EQ(factory->countClasses(), 1);

  const unsigned char expectedCid[16] = {0xF2, 0xAE, 0xE7, 0x0D, 0x00, 0xDE, 0x4F, 0x4E,
                                         'H', 'l', 'v', 's', 'q', 'n', 'V', '7'};
  PClassInfo info{};
  ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
  EXPECT_EQ(std::memcmp(info.cid, expectedCid, 16), 0);
  EXPECT_EQ(info.cardinality, PClassInfo::kManyInstances);
  EXPECT_STREQ(info.category, "Audio Module Class");
  EXPECT_STREQ(info.name, "Quenvara");
  EXPECT_EQ(factory->getClassInfo(1, &info), kInvalidArgument);

  void* obj = nullptr;
  // queryInterface adds a reference to the factory, which the release below gives back.
  ASSERT_EQ(factory->queryInterface(IPluginFactory3::iid.data(), &obj), kResultOk);
  auto* factory3 = static_cast<IPluginFactory3*>(obj);
  PClassInfo2 info2{};
  ASSERT_EQ(factory3->getClassInfo2(0, &info2), kResultOk);
  EXPECT_EQ(std::memcmp(info2.cid, expectedCid, 16), 0);
  EXPECT_EQ(info2.classFlags, 2u);
  EXPECT_STREQ(info2.subCategories, "Fx|Spatial");
  // The class info leaves its vendor empty, while the factory info names one.
  EXPECT_STREQ(info2.vendor, "");
  EXPECT_STREQ(info2.version, "1.0.2");
  EXPECT_STREQ(info2.sdkVersion, "VST 3.7.2");

  PClassInfoW infoW{};
  ASSERT_EQ(factory3->getClassInfoUnicode(0, &infoW), kResultOk);
  EXPECT_EQ(std::memcmp(infoW.cid, expectedCid, 16), 0);
  EXPECT_EQ(toString8(infoW.name), "Quenvara");
  EXPECT_EQ(toString8(infoW.version), "1.0.2");
  EXPECT_STREQ(infoW.subCategories, "Fx|Spatial");
  // The factory refuses a host context rather than taking and holding one.
  EXPECT_EQ(factory3->setHostContext(&context), kNotImplemented);
  factory3->release();
}

TEST_F(FactoryTest, UnknownClassOrInterfaceGivesNoInstance)
{
  // obj is seeded with a non-null value, so the null checks below prove that createInstance clears
  // the out pointer on failure rather than leaving it untouched.
  void* obj = reinterpret_cast<void*>(1);
  const char unknownCid[16] = {};
  EXPECT_EQ(module.factory()->createInstance(unknownCid, IComponent::iid.data(), &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  // A known class asked for an interface it does not implement (the factory's own) also gives
  // kNoInterface.
  EXPECT_EQ(module.factory()->createInstance(classInfo.cid, IPluginFactory::iid.data(), &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(module.factory()->createInstance(nullptr, IComponent::iid.data(), &obj), kInvalidArgument);
}

/** The factory through the raw exports, as a host holds it. */
class RawModule
{
public:
  // The binary is opened with local symbols and lazy binding. Each export is looked up by name,
  // and one that is missing leaves its pointer null, which the tests assert before calling. The
  // destructor closes the handle on every path.
  RawModule() : mHandle(dlopen(vst3host::Module::binaryPath(QUENVARA_VST3_BUNDLE).c_str(), RTLD_LOCAL | RTLD_LAZY))
  {
    getFactory = reinterpret_cast<IPluginFactory* (*)()>(dlsym(mHandle, "GetPluginFactory"));
    entry = reinterpret_cast<bool (*)(void*)>(dlsym(mHandle, "ModuleEntry"));
    exit = reinterpret_cast<bool (*)()>(dlsym(mHandle, "ModuleExit"));
  }
  ~RawModule() { dlclose(mHandle); }

  void* mHandle;
  IPluginFactory* (*getFactory)() = nullptr;
  bool (*entry)(void*) = nullptr;
  bool (*exit)() = nullptr;
};

// A second getFactory call must hand back the same object with one more reference. Once both
// references are released, a new call must build the factory again and register its class once
// more.
TEST(FactoryLifetime, SecondCallSharesTheFactoryAndACallAfterItsDeathMakesANewOne)
{
  RawModule raw;
  ASSERT_TRUE(raw.getFactory && raw.entry && raw.exit);
  ASSERT_TRUE(raw.entry(raw.mHandle));
  ASSERT_TRUE(raw.entry(raw.mHandle)) << "entry may be nested";

  IPluginFactory* first = raw.getFactory();
  IPluginFactory* again = raw.getFactory();
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->countClasses(), 1) << "the class is registered once";
  // The shared object still holds the first caller's reference, so this release gives 1 and the
  // next gives 0.
  EXPECT_EQ(again->release(), 1u);
  EXPECT_EQ(first->release(), 0u);

  IPluginFactory* reborn = raw.getFactory();
  ASSERT_EQ(reborn->countClasses(), 1);
  PClassInfo info{};
  ASSERT_EQ(reborn->getClassInfo(0, &info), kResultOk);
  EXPECT_STREQ(info.name, "Quenvara");
  // The cast is needed because char may be signed. 0xF2 is 242, but as a signed char it reads -14
  // and would not compare equal.
  EXPECT_EQ(static_cast<unsigned char>(info.cid[0]), 0xF2);
  EXPECT_EQ(info.cid[15], '7');
  EXPECT_EQ(reborn->release(), 0u);

  // The two entries above are balanced by two exits. A third exit finds the count already at zero
  // and must fail.
  EXPECT_TRUE(raw.exit());
  EXPECT_TRUE(raw.exit());
  EXPECT_FALSE(raw.exit()) << "more exits than entries";
}

// bundleEntry adds to the same count that ModuleExit takes from. After one of each the count is
// zero, so bundleExit has nothing left to undo.
TEST(FactoryLifetime, BundleEntryPointsShareTheModuleCount)
{
  RawModule raw;
  auto bundleEntry = reinterpret_cast<bool (*)(void*)>(dlsym(raw.mHandle, "bundleEntry"));
  auto bundleExit = reinterpret_cast<bool (*)()>(dlsym(raw.mHandle, "bundleExit"));
  ASSERT_TRUE(bundleEntry && bundleExit);
  EXPECT_TRUE(bundleEntry(nullptr));
  EXPECT_TRUE(raw.exit());
  EXPECT_FALSE(bundleExit());
}

} // namespace
} // namespace vst3test
