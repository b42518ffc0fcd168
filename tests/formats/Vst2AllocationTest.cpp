// The plug-in's audio-thread calls allocate nothing: the process calls, whatever the block, and
// setParameter, which hosts call there for automation. Nor does a close. A failed creation leaks
// nothing. The watch replaces operator new in this program, and the module binds to it too.

#include "AllocationWatch.h"
#include "Vst2Fixture.h"

#include <functional>

namespace vst2test {
namespace {

using AllocationTest = Vst2Test;

TEST_F(AllocationTest, TheWatchSeesTheModulesAllocations)
{
  auto plugin = MakePlugin();
  allocation_watch::Watch watch;
  plugin->dispatch(effSetBlockSize, 0, 4096);
  EXPECT_GT(watch.Allocations(), 0) << "a new block size allocates inside the module, and the watch must see it";
}

// Every allocation of a creation failing in turn: the entry point gives null, frees what the
// construction had made, and releases its lock for the next call.
TEST_F(AllocationTest, AFailedCreationGivesNullLeaksNothingAndLeavesTheLockFree)
{
  auto close = [](AEffect* effect) { effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f); };
  close(module.entry()(Host::callback)); // whatever the module makes once is made
  long allocations;
  AEffect* effect;
  {
    allocation_watch::Watch watch;
    effect = module.entry()(Host::callback);
    allocations = watch.Allocations();
  }
  ASSERT_TRUE(effect);
  close(effect);
  ASSERT_GT(allocations, 10);

  for (long failAt = 1; failAt <= allocations; failAt++)
  {
    allocation_watch::Watch watch(1, failAt);
    EXPECT_EQ(module.entry()(Host::callback), nullptr) << "allocation " << failAt;
    EXPECT_EQ(watch.Live(), 0) << "leak after failing allocation " << failAt;
  }
  effect = module.entry()(Host::callback);
  ASSERT_TRUE(effect);
  close(effect);
}

// A close allocates nothing, so it cannot fail half-way and leave the instance undeleted: the record
// kept for a later close has its room from the creation. Everything the creation made is freed but
// that record.
TEST_F(AllocationTest, ACloseAllocatesNothingAndFreesAllButTheRecord)
{
  auto close = [](AEffect* effect) { effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f); };
  close(module.entry()(Host::callback)); // whatever the module makes once is made
  long made;
  {
    allocation_watch::Watch watch;
    AEffect* effect = module.entry()(Host::callback);
    made = watch.Allocations();
    close(effect);
  }
  allocation_watch::Watch watch(1, made + 1); // the creation's allocations succeed, any after them fails
  AEffect* effect = module.entry()(Host::callback);
  ASSERT_TRUE(effect);
  close(effect);
  const long allocations = watch.Allocations(), live = watch.Live();
  EXPECT_EQ(effect->object, nullptr) << "closed";
  EXPECT_EQ(allocations, made) << "the close allocated";
  EXPECT_EQ(live, 1) << "left behind besides the record";
}

TEST_F(AllocationTest, AudioThreadCallsAllocateNothing)
{
  constexpr int kBlockSize = 256;
  auto plugin = MakeStarted(44100.f, kBlockSize);
  Stereo<float> in(3 * kBlockSize), out(3 * kBlockSize);
  Stereo<double> in64(kBlockSize), out64(kBlockSize);
  float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
  float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
  double* inputs64[2] = {in64.at(0, 0), in64.at(1, 0)};
  double* outputs64[2] = {out64.at(0, 0), out64.at(1, 0)};
  AEffect* effect = plugin->effect();

  struct Block
  {
    const char* name;
    std::function<void()> call;
  };
  const Block blocks[] = {
    {"automation pushing a crossover", [&] { plugin->setParameter(kLMXovr, 0.9f); plugin->setParameter(kBands, 1.f); }},
    {"32 bits", [&] { plugin->process(inputs, outputs, kBlockSize); }},
    {"64 bits", [&] { plugin->process(inputs64, outputs64, kBlockSize); }},
    {"in place", [&] { plugin->process(inputs, inputs, kBlockSize); }},
    {"longer than the block size", [&] { plugin->process(inputs, outputs, 3 * kBlockSize); }},
    {"accumulating", [&] { effect->process(effect, inputs, outputs, kBlockSize); }},
    {"zero frames", [&] { plugin->process(inputs, outputs, 0); }},
  };
  for (const Block& block : blocks)
  {
    allocation_watch::Watch watch;
    block.call();
    EXPECT_EQ(watch.Allocations(), 0) << block.name;
  }
}

} // namespace
} // namespace vst2test
