/*
 * Tests how the plug-in reacts to parameter changes. Covered are the values it pushes back to the
 * host (TakeEdits), its editor updates (TakeUICalls), keeping three-band crossovers an octave
 * apart, band linking once the editor exists, the derived caches, and deferring host and editor
 * notices made on the audio thread until OnTimer. Each Fixture starts with exact values and no
 * edits pending, so a case sees only what its own action pushes. Values set from the host go in
 * normalised, so comparisons allow a rounding step.
 */
#include "QuenvaraHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <limits>
#include <random>

namespace {

using Edits = std::vector<RecordingQuenvara::Edit>;

// Items of the bands parameter: the band count is 3 minus the item, as checked below.
constexpr int kThreeBands = 0, kTwoBands = 1, kOneBand = 2;

using Settings = std::initializer_list<std::pair<int, double>>;

/** A plug-in after its first pass, with exact values set as a restore sets them. */
struct Fixture
{
  RecordingQuenvara plug;

  explicit Fixture(Settings settings = {}, bool editorBuilt = false)
  {
    plug.Initialize();
    if (editorBuilt)
      plug.EditorBuilt();
    Apply(settings);
  }

  void Apply(Settings settings)
  {
    // Set then OnParamChange sets each value exactly, with no normalising. Their pushes are then
    // discarded so the fixture starts with none pending.
    for (auto [idx, value] : settings)
    {
      plug.GetParam(idx)->Set(value);
      plug.OnParamChange(idx);
    }
    plug.TakeEdits();
  }

  double operator[](int idx) const { return plug.GetParam(idx)->Value(); }
};

// Host values travel normalised, so they come back within a rounding step.
void ExpectEdits(const Edits& actual, const Edits& expected, const char* what)
{
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); i++)
  {
    EXPECT_EQ(actual[i].first, expected[i].first) << what;
    // The tolerance scales with the value; at 4000 Hz it allows 4e-6.
    EXPECT_NEAR(actual[i].second, expected[i].second, 1e-9 * std::max(1., expected[i].second)) << what;
  }
}

TEST(OnParamChange, BandCountChanges)
{
  struct Case
  {
    const char* what;
    Settings before;
    int bands;
    Edits pushed;
  } cases[] = {
    {"same count", {}, kThreeBands, {}},
    {"to one band: high solo, then link", {{kLSolo, 1}, {kHSolo, 1}, {kBandLink, 1}}, kOneBand,
     {{kHSolo, 0}, {kBandLink, 0}}},
    {"to one band with nothing to undo", {}, kOneBand, {}},
    {"two to three bands, crossovers too close", {{kBands, kTwoBands}, {kLMXovr, 2000}}, kThreeBands, {{kMHXovr, 4000}}},
    {"two to three bands, an octave apart",
     {{kBands, kTwoBands}, {kLMXovr, 2000}, {kMHXovr, 5000}}, kThreeBands, {}},
    {"three to two bands", {{kLMXovr, 2000}}, kTwoBands, {}},
  };
  for (const Case& c : cases)
  {
    Fixture f(c.before, true);
    f.plug.HostSets(kBands, c.bands);
    ExpectEdits(f.plug.TakeEdits(), c.pushed, c.what);
    // mNumBands must follow the item as 3 minus the item.
    EXPECT_EQ(int(f.plug.mNumBands), 3 - c.bands) << c.what;
  }

  Fixture solos({{kLSolo, 1}, {kHSolo, 1}, {kBandLink, 1}}, true);
  solos.plug.HostSets(kBands, kOneBand);
  EXPECT_EQ(solos[kLSolo], 1.);
  EXPECT_EQ(solos[kHSolo], 0.);
  EXPECT_EQ(int(solos.plug.mBandLinkActive), 0);
}

TEST(OnParamChange, CrossoverSpacing)
{
  struct Case
  {
    const char* what;
    Settings before;
    int idx;
    double value;
    Edits pushed;
    double lmXovr, mhXovr;
  } cases[] = {
    {"exactly an octave", {{kMHXovr, 3000}}, kLMXovr, 1500, {}, 1500, 3000},
    {"just under an octave", {{kMHXovr, 3000}}, kLMXovr, 1501, {{kMHXovr, 3002}}, 1501, 3002},
    {"mid/high pulls low/mid down", {{kLMXovr, 300}}, kMHXovr, 500, {{kLMXovr, 250}}, 250, 500},
    {"mid/high an octave up", {{kLMXovr, 300}}, kMHXovr, 600, {}, 300, 600},
    {"two bands are free", {{kBands, kTwoBands}, {kMHXovr, 160}}, kLMXovr, 4000, {}, 4000, 160},
  };
  for (const Case& c : cases)
  {
    Fixture f(c.before);
    f.plug.HostSets(c.idx, c.value);
    ExpectEdits(f.plug.TakeEdits(), c.pushed, c.what);
    EXPECT_NEAR(f[kLMXovr], c.lmXovr, 1e-9) << c.what;
    EXPECT_NEAR(f[kMHXovr], c.mhXovr, 1e-9) << c.what;
    // The cached members must match the parameters at float precision.
    EXPECT_EQ(float(f.plug.mLMXovr), float(f[kLMXovr])) << c.what;
    EXPECT_EQ(float(f.plug.mMHXovr), float(f[kMHXovr])) << c.what;
  }
}

TEST(OnParamChange, RestoredCrossoversDoNotPushEachOther)
{
  Fixture f({{kMHXovr, 1000}});
  Fixture saved({{kLMXovr, 700}, {kMHXovr, 3000}});
  iplug::IByteChunk state;
  saved.plug.SerializeState(state);

  // A restore sets all values before the reset notice. Pairing the new 700 with the old upper 1000
  // (under 1400) must not push; the saved values must arrive as they were.
  ASSERT_GT(f.plug.UnserializeState(state, 0), 0);
  f.plug.OnParamReset(iplug::kPresetRecall);
  EXPECT_EQ(f[kLMXovr], 700.);
  EXPECT_EQ(f[kMHXovr], 3000.);
  EXPECT_EQ(f.plug.TakeEdits(), Edits{});
}

TEST(OnParamChange, LinkingWaitsForTheEditor)
{
  Fixture f({{kBandLink, 1}});
  f.plug.HostSets(kLWidth, 150);
  // With linking on but EditorBuilt never called, a width change is not copied to the other bands.
  ExpectEdits(f.plug.TakeEdits(), {}, "never opened: nothing copied");

  f.plug.EditorBuilt();
  f.plug.HostSets(kLWidth, 120);
  // Linked copies are pushed to the other bands from the top band down, skipping the source band.
  ExpectEdits(f.plug.TakeEdits(), {{kHWidth, 120}, {kMWidth, 120}}, "opened once");
  EXPECT_EQ(int(f.plug.mBandLinkActive), 1);
}

TEST(OnParamChange, LinkingTargets)
{
  struct Case
  {
    const char* what;
    int bands;
    Settings before;
    int idx;
    double value;
    Edits pushed;
  } cases[] = {
    {"three bands, low width", kThreeBands, {}, kLWidth, 150, {{kHWidth, 150}, {kMWidth, 150}}},
    {"three bands, mid already there", kThreeBands, {{kMWidth, 150}}, kLWidth, 150, {{kHWidth, 150}}},
    {"three bands, mid release", kThreeBands, {}, kMRelease, 0.8, {{kHRelease, 0.8}, {kLRelease, 0.8}}},
    {"three bands, high limiter out", kThreeBands, {}, kHLimiter, 1, {{kMLimiter, 1}, {kLLimiter, 1}}},
    {"two bands, high width", kTwoBands, {}, kHWidth, 150, {}},
    {"two bands, low width", kTwoBands, {}, kLWidth, 150, {{kMWidth, 150}}},
    {"one band", kOneBand, {}, kLWidth, 150, {}},
    {"trims are never linked", kThreeBands, {}, kLTrim, 1, {}},
  };
  for (const Case& c : cases)
  {
    // Linking is switched on last so that its own pushes are discarded before the edit under test.
    Fixture f({{kBands, c.bands}}, true);
    f.Apply(c.before);
    f.Apply({{kBandLink, 1}});
    f.plug.HostSets(c.idx, c.value);
    ExpectEdits(f.plug.TakeEdits(), c.pushed, c.what);
  }
}

TEST(OnParamChange, DerivedValues)
{
  Fixture f;
  auto& p = f.plug;
  struct { int idx; double value; const iplug::RelaxedAtomic<float>* member; float expected; } cases[] = {
    {kLWidth, 0, &p.mSideGain[kLowBand], 0.f},
    {kLWidth, 0, &p.mMidGain[kLowBand], 1.1885f},
    {kMWidth, 100, &p.mSideGain[kMidBand], 1.f},
    {kMWidth, 100, &p.mMidGain[kMidBand], 1.f},
    {kHWidth, 200, &p.mSideGain[kHighBand], 1.678823f},
    {kHWidth, 200, &p.mMidGain[kHighBand], 0.841397f},
    {kLRelease, 0, &p.mReleaseCoef[kLowBand], 2.5e-5f},
    {kMRelease, 0.5, &p.mReleaseCoef[kMidBand], 1e-4f},
    {kHRelease, 1, &p.mReleaseCoef[kHighBand], 4e-4f},
    {kLTrim, 3, &p.mTrimGain[kLowBand], 1.412538f},
    {kMTrim, 0, &p.mTrimGain[kMidBand], 1.f},
    {kIOTrim, -5, &p.mIOTrimGain, 0.562341f},
    {kBMono, 90, &p.mBassMonoCoef, 0.987259f},
    {kBMono, 90, &p.mBassMonoWeight, 0.012741f},
  };
  for (const auto& c : cases)
  {
    p.HostSets(c.idx, c.value);
    EXPECT_NEAR(float(*c.member), c.expected, 2e-6f * std::max(1.f, c.expected))
      << p.GetParam(c.idx)->GetName() << " = " << c.value;
  }
  // These are checked with exact equality, not within the tolerance used above.
  EXPECT_EQ(float(p.mTrimGain[kMidBand]), 1.f) << "0 dB is exactly unity";
  EXPECT_EQ(float(p.mSideGain[kMidBand]), 1.f);
}

// On the audio thread an edit and everything it causes take effect at once, exactly as inline; only
// telling the host and the editor waits for the UI tick.
TEST(OnParamChange, OnTheAudioThreadOnlyTheHostAndEditorWaitForTheUITick)
{
  struct Case
  {
    const char* what;
    Settings before;
    bool editorBuilt;
    std::function<void(RecordingQuenvara&)> action;
  } cases[] = {
    {"a crossover push", {{kMHXovr, 3000}}, false, [](RecordingQuenvara& p) { p.HostSets(kLMXovr, 1501); }},
    {"linked widths", {{kBandLink, 1}}, true, [](RecordingQuenvara& p) { p.HostSets(kLWidth, 150); }},
    {"a recall of unequal ganged bands", {{kBandLink, 1}}, true,
     [](RecordingQuenvara& p) {
       Fixture saved({{kBandLink, 1}, {kLWidth, 50}, {kMWidth, 120}, {kHWidth, 180}, {kLRelease, 0.2},
                      {kMRelease, 0.5}, {kHRelease, 0.9}});
       iplug::IByteChunk state;
       saved.plug.SerializeState(state);
       p.UnserializeState(state, 0);
       p.OnParamReset(iplug::kPresetRecall);
     }},
  };
  for (const Case& c : cases)
  {
    Fixture inlined(c.before, c.editorBuilt), deferred(c.before, c.editorBuilt);
    // Discards the editor calls the fixtures' setup made, so only the action's calls are counted.
    inlined.plug.TakeUICalls();
    deferred.plug.TakeUICalls();

    c.action(inlined.plug);
    {
      iplug::AudioThreadScope audio;
      c.action(deferred.plug);
    }
    EXPECT_EQ(deferred.plug.TakeEdits(), Edits{}) << c.what;
    EXPECT_EQ(deferred.plug.TakeUICalls(), 0) << c.what;
    // Even with notices deferred, every parameter must already hold the value the inline run
    // gives.
    for (int i = 0; i < kNumParams; i++)
      EXPECT_EQ(deferred[i], inlined[i]) << c.what << ": " << deferred.plug.GetParam(i)->GetName();

    deferred.plug.OnTimer();
    EXPECT_EQ(deferred.plug.TakeEdits(), inlined.plug.TakeEdits()) << c.what;
    // The tick must report the same pushes as the inline run, in the same order.
    EXPECT_GE(deferred.plug.TakeUICalls(), kNumParams) << c.what;
  }
}

TEST(OnParamChange, AHostValueOverridesAPushStillWaiting)
{
  Fixture f({{kMHXovr, 3000}});
  {
    iplug::AudioThreadScope audio;
    f.plug.HostSets(kLMXovr, 1501); // pushes MHXovr to 3002, later
    // When the tick comes, the host's 4000 must stand. Since 4000 is already at least 3002,
    // nothing is pushed.
    f.plug.HostSets(kMHXovr, 4000); // the host's own value comes after
  }
  f.plug.OnTimer();
  EXPECT_NEAR(f[kMHXovr], 4000., 1e-9);
  EXPECT_EQ(f.plug.TakeEdits(), Edits{});
}

// A push made on the audio thread waits to be told to the host; whatever replaces the value before the
// tick (a restore, an edit told to the host at once) makes that notification out of date, and a host
// that hears it would undo the newer value.
TEST(OnParamChange, APushStillWaitingIsDroppedWhenItsValueIsReplaced)
{
  struct Case
  {
    const char* what;
    std::function<void(RecordingQuenvara&)> replace;
    double mhXovr;
  } cases[] = {
    {"a restore",
     [](RecordingQuenvara& p) {
       Fixture saved({{kMHXovr, 2500}});
       iplug::IByteChunk state;
       saved.plug.SerializeState(state);
       p.UnserializeState(state, 0);
       p.OnParamReset(iplug::kPresetRecall);
     },
     2500.},
    {"an editor edit",
     [](RecordingQuenvara& p) { p.SendParameterValueFromUI(kMHXovr, p.GetParam(kMHXovr)->ToNormalized(3500.)); },
     3500.},
  };
  for (const Case& c : cases)
  {
    Fixture f({{kMHXovr, 3000}});
    {
      iplug::AudioThreadScope audio;
      f.plug.HostSets(kLMXovr, 1501); // pushes MHXovr to 3002, told at the next tick
    }
    c.replace(f.plug);
    // Discards whatever the replacement reported itself, so only the tick's pushes remain to
    // check.
    f.plug.TakeEdits();
    f.plug.OnTimer();
    for (const auto& [idx, value] : f.plug.TakeEdits())
      EXPECT_NE(idx, kMHXovr) << c.what << ": the host hears " << value;
    EXPECT_NEAR(f[kMHXovr], c.mhXovr, 1e-9) << c.what;
  }
}

// Random host values, in range or not, finite or not, on the UI or the audio thread: after the UI
// tick every parameter is in range, the crossovers keep their octave with three bands, and every
// cache equals its parameter.
TEST(OnParamChange, InvariantsHoldForAnySequence)
{
  // A fixed seed makes every failing step reproducible.
  std::mt19937 random(1234);
  // Covers NaN, both infinities, normalised values outside 0 to 1, and the two bounds exactly.
  const double specials[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), -1., 2., 0., 1.};
  Fixture f({}, true);
  auto& p = f.plug;
  for (int step = 0; step < 4000; step++)
  {
    // The range includes −1 and kNumParams, so indices just outside the parameter list are sent
    // too.
    const int idx = std::uniform_int_distribution<int>(-1, kNumParams)(random);
    // About one value in five comes from the special list.
    const double normalized = random() % 5 ? std::uniform_real_distribution<double>(0., 1.)(random)
                                           : specials[random() % std::size(specials)];
    if (random() % 2)
    {
      iplug::AudioThreadScope audio;
      p.SetParameterFromHost(idx, normalized);
    }
    else
      p.SetParameterFromHost(idx, normalized);
    p.OnTimer();

    for (int i = 0; i < kNumParams; i++)
    {
      const iplug::IParam* param = p.GetParam(i);
      ASSERT_TRUE(param->Value() >= param->GetMin() && param->Value() <= param->GetMax()) << param->GetName();
    }
    if (p.mNumBands == 3)
    {
      // With three bands, the upper crossover must be at least double the lower one when compared
      // in floats.
      ASSERT_GE(float(f[kMHXovr]), float(f[kLMXovr]) + float(f[kLMXovr])) << "step " << step;
    }
    ASSERT_EQ(int(p.mBandsIndex), int(f[kBands]));
    ASSERT_EQ(int(p.mNumBands), 3 - int(f[kBands]));
    ASSERT_EQ(int(p.mBandLinkActive), int(f[kBandLink]));
    ASSERT_EQ(float(p.mLMXovr), float(f[kLMXovr]));
    ASSERT_EQ(float(p.mMHXovr), float(f[kMHXovr]));
    for (int b = 0; b < kMaxBands; b++)
    {
      ASSERT_EQ(float(p.mWidth[b]), float(f[kLWidth + b]));
      ASSERT_EQ(bool(p.mLimiterOut[b]), f[kLLimiter + b] != 0.);
      ASSERT_EQ(float(p.mRelease[b]), float(f[kLRelease + b]));
      ASSERT_EQ(bool(p.mSolo[b]), f[kLSolo + b] != 0.);
      ASSERT_EQ(float(p.mTrimDB[b]), float(f[kLTrim + b]));
    }
    ASSERT_EQ(bool(p.mBypass), f[kBypass] != 0.);
    ASSERT_EQ(float(p.mBassMonoFreq), float(f[kBMono]));
    ASSERT_EQ(bool(p.mBassMonoOff), f[kBassMono] != 0.);
    ASSERT_EQ(bool(p.mMonoOut), f[kOutput] != 0.);
    ASSERT_EQ(float(p.mIOTrimDB), float(f[kIOTrim]));
  }
}

} // namespace

namespace {

TEST(OnParamChange, TheUIThreadIsTheOneThatTicks)
{
  std::unique_ptr<RecordingQuenvara> plug;
  // Constructs the plug-in on another thread, so the test thread is not yet the one that ticks.
  std::thread([&] { plug = std::make_unique<RecordingQuenvara>(); }).join(); // a host's worker thread

  plug->HostSets(kLTrim, 1);
  EXPECT_EQ(plug->TakeUICalls(), 0) << "not yet the UI thread: the editor side waits";
  plug->OnTimer();
  EXPECT_GE(plug->TakeUICalls(), kNumParams) << "the first tick carries it out";
  plug->HostSets(kLTrim, 2);
  // Once this thread has ticked, each change updates the editor inline with one call per
  // parameter.
  EXPECT_EQ(plug->TakeUICalls(), kNumParams) << "from now on inline on the ticking thread";
}

} // namespace
