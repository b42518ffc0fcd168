// The module's two exports and the record they hand the host: its fields, the programs behind it,
// and creation from several threads at once.

#include "Vst2Fixture.h"

#include <cstring>
#include <set>
#include <thread>

namespace vst2test {
namespace {

using EntryTest = Vst2Test;

// Runs the same record checks once for each exported entry point, with the export name as the test
// parameter.
class EachExport : public Vst2Test, public ::testing::WithParamInterface<const char*>
{
protected:
  // Looks the export up by the parameter's name on each call; a missing symbol gives a null
  // function, which the test asserts against before calling it.
  vst2host::EntryFunc Entry() const { return reinterpret_cast<vst2host::EntryFunc>(module.symbol(GetParam())); }
};

TEST_P(EachExport, RecordHoldsTheConfiguration)
{
  ASSERT_TRUE(Entry());
  // The record comes straight from the entry call with the fixture host's callback, not through an
  // Instance, so this test closes it itself at the end.
  AEffect* effect = Entry()(Host::callback);
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->magic, 0x56737450);
  EXPECT_TRUE(effect->dispatcher && effect->process && effect->setParameter && effect->getParameter);
  EXPECT_TRUE(effect->processReplacing && effect->processDoubleReplacing);
  // The two members have different function types, so they are compared as plain addresses.
  EXPECT_NE(reinterpret_cast<void*>(effect->processReplacing), reinterpret_cast<void*>(effect->process))
    << "a host takes a process call equal to the accumulating one for none";
  EXPECT_EQ(effect->numPrograms, 7);
  EXPECT_EQ(effect->numParams, 24);
  EXPECT_EQ(effect->numInputs, 2);
  EXPECT_EQ(effect->numOutputs, 2);
  EXPECT_EQ(effect->flags, 0x1011);
  EXPECT_EQ(effect->resvd1, 0);
  EXPECT_EQ(effect->resvd2, 0);
  EXPECT_EQ(effect->initialDelay, 0);
  EXPECT_EQ(effect->realQualities, 0);
  EXPECT_EQ(effect->offQualities, 0);
  EXPECT_EQ(effect->ioRatio, 1.f);
  EXPECT_NE(effect->object, nullptr);
  EXPECT_EQ(effect->user, nullptr);
  EXPECT_EQ(effect->uniqueID, 0x716E5637) << "'qnV7'";
  EXPECT_EQ(effect->version, 1020);

  // The padding after magic and after flags, and the reserved tail, are zero.
  const auto* bytes = reinterpret_cast<const unsigned char*>(effect);
  // Sized for the longest comparison below, the reserved future array; the two four-byte gaps use
  // only its start.
  const unsigned char zeros[56] = {};
  EXPECT_EQ(std::memcmp(bytes + 4, zeros, 4), 0);
  EXPECT_EQ(std::memcmp(bytes + 60, zeros, 4), 0);
  EXPECT_EQ(std::memcmp(effect->future, zeros, sizeof effect->future), 0);
  // This record was made by the raw entry call, so the test releases it with effClose.
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f);
}

// Each export name also becomes the test's suffix, so a failure names the entry that broke.
INSTANTIATE_TEST_SUITE_P(Exports, EachExport, ::testing::Values("VSTPluginMain", "main"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(EntryTest, HostsFindVSTPluginMainFirst)
{
  // When both symbols are exported, the entry the host helper picks must be VSTPluginMain's
  // address.
  EXPECT_EQ(reinterpret_cast<void*>(module.entry()), module.symbol("VSTPluginMain"));
}

TEST_F(EntryTest, MainAndVSTPluginMainGiveEquivalentInstances)
{
  // Each Instance is built from one named export rather than module.entry(), so both paths run
  // against the same host.
  Instance a(reinterpret_cast<vst2host::EntryFunc>(module.symbol("VSTPluginMain")), host);
  Instance b(reinterpret_cast<vst2host::EntryFunc>(module.symbol("main")), host);
  // Distinct records and distinct objects show that each entry call makes a new instance, not a
  // shared one.
  ASSERT_NE(a.effect(), b.effect());
  EXPECT_NE(a.effect()->object, b.effect()->object);

  AEffect recordA = *a.effect(), recordB = *b.effect();
  // Only the copies are changed: the per-instance object and resvd1 are zeroed so that memcmp
  // compares every other byte, function pointers included.
  recordA.object = recordB.object = nullptr;
  recordA.resvd1 = recordB.resvd1 = 0;
  EXPECT_EQ(std::memcmp(&recordA, &recordB, sizeof(AEffect)), 0) << "the same entry functions and fields";
  for (int i = 0; i < kNumParams; i++)
  {
    EXPECT_EQ(a.text(effGetParamName, i), b.text(effGetParamName, i));
    EXPECT_EQ(a.text(effGetParamDisplay, i), b.text(effGetParamDisplay, i));
    EXPECT_EQ(a.getParameter(i), b.getParameter(i));
  }

  // After L-Width is set to the top on a, b still reads its default 0.5, so the instances share no
  // parameter state.
  a.setParameter(kLWidth, 1.f);
  EXPECT_EQ(a.getParameter(kLWidth), 1.f);
  EXPECT_EQ(b.getParameter(kLWidth), 0.5f) << "two independent instances";
}

TEST_F(EntryTest, ProgramsAreTheFactoryPresets)
{
  // Listed in program order, so names[p] is the expected name of program p.
  const char* const names[] = {"Default", "Safe Track", "2-Band Safe", "3-Band Safe", "Vinyl Prep", "WideNSolid",
                               "Max Wide"};
  auto plugin = MakePlugin();
  // A new instance starts at program 0.
  EXPECT_EQ(plugin->dispatch(effGetProgram), 0);
  for (int p = 0; p < kNumPresets; p++)
  {
    char buffer[256] = {};
    EXPECT_EQ(plugin->dispatch(effGetProgramNameIndexed, p, 0, buffer), 1) << p;
    EXPECT_STREQ(buffer, names[p]);
    EXPECT_STRNE(buffer, "Empty");
  }
  // kNumPresets is one past the last program and -1 is below the first; both answer 0 and leave
  // the zeroed buffer empty.
  for (int p : {kNumPresets, -1})
  {
    char buffer[256] = {};
    EXPECT_EQ(plugin->dispatch(effGetProgramNameIndexed, p, 0, buffer), 0) << p;
    EXPECT_STREQ(buffer, "");
  }
  // effSetProgram takes the program number in the value argument, so 4 goes third; in the list
  // above, program 4 is "Vinyl Prep".
  plugin->dispatch(effSetProgram, 0, 4);
  EXPECT_EQ(plugin->dispatch(effGetProgram), 4);
  EXPECT_EQ(plugin->text(effGetProgramName), "Vinyl Prep");
}

TEST_F(EntryTest, NamesTheHostAsks)
{
  auto plugin = MakePlugin();
  EXPECT_EQ(plugin->text(effGetEffectName), "Quenvara");
  EXPECT_EQ(plugin->text(effGetProductString), "Quenvara");
  EXPECT_EQ(plugin->text(effGetVendorString), "Halvestra");
  // Matches the record's version field, 1020, checked in RecordHoldsTheConfiguration.
  EXPECT_EQ(plugin->dispatch(effGetVendorVersion), 1020);
  EXPECT_EQ(plugin->dispatch(effGetVstVersion), 2400);
  EXPECT_EQ(plugin->dispatch(effGetPlugCategory), kPlugCategEffect);
}

TEST_F(EntryTest, InstancesCreatedFromSeveralThreadsAtOnce)
{
  // 8 threads each make 4 records, 32 in all; each thread writes only its own slots t*kEach+i, so
  // the vector needs no lock.
  constexpr int kThreads = 8, kEach = 4;
  std::vector<AEffect*> effects(kThreads * kEach);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; t++)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; i++)
        effects[t * kEach + i] = module.entry()(Host::callback);
    });
  for (std::thread& thread : threads)
    thread.join();

  // A set of the 32 pointers has 32 members only when no two creations returned the same record.
  EXPECT_EQ(std::set<AEffect*>(effects.begin(), effects.end()).size(), effects.size()) << "a record each";
  for (AEffect* effect : effects)
  {
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->numPrograms, 7);
    // Each record is opened before its parameter is read and closed afterwards, so every instance
    // made here is also released.
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.f);
    // However it was created, every instance must start at the same normalised crossover as the
    // directly driven engine's default.
    EXPECT_EQ(effect->getParameter(effect, kLMXovr), static_cast<float>(reference.GetParam(kLMXovr)->GetNormalized()));
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f);
  }
}

} // namespace
} // namespace vst2test
