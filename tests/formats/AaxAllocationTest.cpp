// The module's render call allocates nothing, and its registration leaks nothing, whatever fails.
// The watch replaces operator new in this program, and the module binds to it too.

#include "AaxFixture.h"
#include "AllocationWatch.h"

namespace aaxtest {
namespace {

using AllocationTest = AaxTest;

/** A collection and descriptor that allocate nothing: each call answers with the same result. */
class SilentCollection : public AAX_ICollection, public AAX_IEffectDescriptor
{
public:
  // Every registration call answers with the stored result; NewDescriptor hands back this same
  // object, so no descriptor is allocated.
  explicit SilentCollection(AAX_Result result) : mResult(result) {}

  AAX_IEffectDescriptor* NewDescriptor() override { return this; }
  AAX_Result AddEffect(const char*, AAX_IEffectDescriptor*) override { return mResult; }
  AAX_Result SetManufacturerName(const char*) override { return mResult; }
  AAX_Result AddPackageName(const char*) override { return mResult; }
  AAX_Result SetPackageVersion(uint32_t) override { return mResult; }
  AAX_Result AddName(const char*) override { return mResult; }
  AAX_Result AddCategory(uint32_t) override { return mResult; }
  AAX_Result AddComponent(const AAX_SAlgorithmComponent&) override { return mResult; }
  AAX_Result AddProcPtr(AAX_CProcPtr, AAX_EProcPtrID) override { return mResult; }

private:
  AAX_Result mResult;
};

/** Host services that keep nothing, so that only the module's allocations are watched. */
class SilentServices : public AAX_IHostServices
{
public:
  AAX_Result HandleAssertFailure(const char*, int32_t, const char*, int32_t) override { return AAX_SUCCESS; }
  AAX_Result Trace(const char*) override { return AAX_SUCCESS; }
};

// Without this check, RenderAllocatesNothing could pass only because the watch missed the module's
// allocations. The chunk is taken before the watch starts, so only SetChunk is counted.
TEST_F(AllocationTest, TheWatchSeesTheModulesAllocations)
{
  auto instance = MakeInstance();
  const std::vector<char> chunk = instance->Chunk();
  allocation_watch::Watch watch;
  ASSERT_EQ(instance->SetChunk(chunk), AAX_SUCCESS);
  EXPECT_GT(watch.Allocations(), 0) << "SetChunk allocates inside the module, and the watch must see it";
}

TEST_F(AllocationTest, RenderAllocatesNothing)
{
  constexpr int kBlockSize = 256, kLongBlock = 3000; // the scratch channels hold 1024 frames
  auto instance = MakeInstance();
  AAX_IEffectParameters& parameters = instance->parameters();
  // The buffers are sized to the longest block, so every block reads and writes inside them.
  Stereo<float> in(kLongBlock), out(kLongBlock);
  float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
  float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
  // The second input channel is null.
  float* missing[2] = {in.at(0, 0), nullptr};
  struct Block
  {
    const char* name;
    double bypass;
    float** inputs;
    int frames;
  };
  const Block blocks[] = {
    {"plain", 0., inputs, kBlockSize},
    {"longer than the scratch channels", 0., inputs, kLongBlock},
    {"master bypass", 1., inputs, kBlockSize},
    {"zero frames", 0., inputs, 0},
    {"a missing channel", 0., missing, kBlockSize},
  };
  parameters.UpdateParameterNormalizedValue(ID(kLWidth).c_str(), 0.9);
  for (const Block& block : blocks)
  {
    // The bypass is updated before the watch starts, so only Render is counted.
    parameters.UpdateParameterNormalizedValue(cDefaultMasterBypassID, block.bypass);
    allocation_watch::Watch watch;
    instance->Render(block.inputs, outputs, block.frames);
    EXPECT_EQ(watch.Allocations(), 0) << block.name;
  }
  parameters.TimerWakeup();
}

TEST_F(AllocationTest, RegistrationLeaksNothingWhateverFails)
{
  // Both entry points are looked up in the loaded module; startup is given services that keep
  // nothing, so the host side adds no allocations to what is watched.
  auto registerPlugin = reinterpret_cast<decltype(&ACFRegisterPlugin)>(module.symbol("ACFRegisterPlugin"));
  SilentServices silent;
  auto startup = reinterpret_cast<decltype(&ACFStartup)>(module.symbol("ACFStartup"));
  startup(&silent);

  // When the collection refuses every call, the error must come back and nothing the module
  // allocated may stay live.
  SilentCollection failing(AAX_ERROR_UNIMPLEMENTED);
  long allocations = 0;
  {
    allocation_watch::Watch watch;
    EXPECT_EQ(registerPlugin(&failing), AAX_ERROR_UNIMPLEMENTED);
    EXPECT_EQ(watch.Live(), 0);
  }
  SilentCollection accepting(AAX_SUCCESS);
  {
    allocation_watch::Watch watch;
    EXPECT_EQ(registerPlugin(&accepting), AAX_SUCCESS);
    EXPECT_EQ(watch.Live(), 0);
    // The number of allocations made by a full successful registration bounds the loop below.
    allocations = watch.Allocations();
  }
  ASSERT_GT(allocations, 0);
  // The watch's second argument runs from 1 to that count. Each registration must then report
  // AAX_ERROR_UNKNOWN_EXCEPTION and leave no live allocation.
  for (long failAt = 1; failAt <= allocations; failAt++)
  {
    SCOPED_TRACE(failAt);
    allocation_watch::Watch watch(1, failAt);
    EXPECT_EQ(registerPlugin(&accepting), AAX_ERROR_UNKNOWN_EXCEPTION);
    EXPECT_EQ(watch.Live(), 0);
  }
  // The fixture's recording services are handed back to the module.
  startup(&services);
}

} // namespace
} // namespace aaxtest
