// Parameters as a host lists, shows and converts them, the program list behind the program-change
// parameter, and values a host sets on the controller side.

#include "Vst3Fixture.h"
#include "vst3/ustring.h"

namespace vst3test {
namespace {

using ParameterTest = Vst3Test;

// One row of what the controller must report for a parameter; titles and units are compared after
// toString8, and defaultNormalized only within 1e-5.
struct InfoCase
{
  ParamID id;
  const char* title;
  const char* units;
  int32 stepCount;
  // The whole flag word is compared, so a parameter that gains an extra flag fails as surely as
  // one that loses a flag.
  int32 flags;
  double defaultNormalized;
};

// Short names for the two flags most rows combine.
constexpr int32 kAuto = ParameterInfo::kCanAutomate;
constexpr int32 kList = ParameterInfo::kIsList;

// Row i is what getParameterInfo must return at index i, and the row count is the expected
// parameter count, so a new parameter needs a row at its listed place. A stepCount of n means n +
// 1 items: #Bands has three, the on/off switches two. #Bands, BandLink and Preset lack
// kCanAutomate, and Host Bypass carries kIsBypass instead of kIsList.
const InfoCase kInfoCases[] = {
  {kBands, "#Bands", "", 2, kList, 0.},
  {kBandLink, "BandLink", "", 1, kList, 0.},
  {kLMXovr, "LMXovr", "Hz", 0, kAuto, 0.33787},
  {kMHXovr, "MHXovr", "Hz", 0, kAuto, 0.74928},
  {kLWidth, "L-Width", "%", 0, kAuto, 0.5},
  {kMWidth, "M-Width", "%", 0, kAuto, 0.5},
  {kHWidth, "H-Width", "%", 0, kAuto, 0.5},
  {kLLimiter, "L-Limiter", "", 1, kAuto | kList, 0.},
  {kMLimiter, "M-Limiter", "", 1, kAuto | kList, 0.},
  {kHLimiter, "H-Limiter", "", 1, kAuto | kList, 0.},
  {kLRelease, "L-Release", "", 0, kAuto, 0.5},
  {kMRelease, "M-Release", "", 0, kAuto, 0.5},
  {kHRelease, "H-Release", "", 0, kAuto, 0.5},
  {kLSolo, "L-Solo", "", 1, kAuto | kList, 0.},
  {kMSolo, "M-Solo", "", 1, kAuto | kList, 0.},
  {kHSolo, "H-Solo", "", 1, kAuto | kList, 0.},
  {kLTrim, "L-Trim", "dB", 0, kAuto, 0.5},
  {kMTrim, "M-Trim", "dB", 0, kAuto, 0.5},
  {kHTrim, "H-Trim", "dB", 0, kAuto, 0.5},
  {kBypass, "Bypass", "", 1, kAuto | kList, 0.},
  {kBMono, "B-Mono", "Hz", 0, kAuto, 0.53946},
  {kBassMono, "Bass Mono", "", 1, kAuto | kList, 0.},
  {::kOutput, "Output", "", 1, kAuto | kList, 0.},
  {kIOTrim, "IO Trim", "dB", 0, kAuto, 0.5},
  {kBypassParam, "Host Bypass", "", 1, kAuto | ParameterInfo::kIsBypass, 0.},
  {kPresetParam, "Preset", "", kNumPresets - 1, ParameterInfo::kIsProgramChange | kList, 0.},
};

TEST_F(ParameterTest, InformationAHostListsInOrder)
{
  auto plugin = MakePlugin();
  ASSERT_EQ(plugin->controller->getParameterCount(), static_cast<int32>(std::size(kInfoCases)));
  for (int32 i = 0; i < plugin->controller->getParameterCount(); i++)
  {
    const InfoCase& c = kInfoCases[i];
    ParameterInfo info{};
    ASSERT_EQ(plugin->controller->getParameterInfo(i, info), kResultOk);
    EXPECT_EQ(info.id, c.id) << c.title;
    EXPECT_EQ(toString8(info.title), c.title);
    EXPECT_EQ(toString8(info.units), c.units) << c.title;
    EXPECT_EQ(info.stepCount, c.stepCount) << c.title;
    EXPECT_EQ(info.flags, c.flags) << c.title;
    EXPECT_NEAR(info.defaultNormalizedValue, c.defaultNormalized, 1e-5) << c.title;
    EXPECT_EQ(info.unitId, kRootUnitId) << c.title;
    // Before anything sets a value, the controller's current value for each parameter is the
    // default it lists.
    EXPECT_DOUBLE_EQ(plugin->controller->getParamNormalized(c.id), info.defaultNormalizedValue) << c.title;
  }
  ParameterInfo info{};
  // An index equal to the count is one past the last and is refused with kInvalidArgument, not
  // clamped to the last parameter.
  EXPECT_EQ(plugin->controller->getParameterInfo(static_cast<int32>(std::size(kInfoCases)), info), kInvalidArgument);
}

TEST_F(ParameterTest, ValuesShownAsThePlugInShowsThem)
{
  auto plugin = MakePlugin();
  struct Case
  {
    ParamID id;
    double normalized;
    const char* text;
  };
  // Worked values: kLMXovr at 0.5 is about 565.685 Hz, shown rounded as 566; #Bands at 0.5 picks
  // item 1 of three, shown as 2-Bands; Preset at 0.5 is item 0.5 × 6 = 3, the fourth factory name,
  // 3-Band Safe.
  const Case cases[] = {
    {kLMXovr, 0.5, "566"},       {kLMXovr, 0., "80"},    {kBands, 0.5, "2-Bands"}, {kBands, 1., "1-Band"},
    {kLRelease, 0.5, "0.50"},    {kLTrim, 0., "-3.0"},   {kIOTrim, 0.5, "0.0"},    {::kOutput, 1., "Mono Out"},
    {kBypassParam, 1., "On"},    {kBypassParam, 0., "Off"}, {kPresetParam, 0., "Default"},
    {kPresetParam, 1., "Max Wide"}, {kPresetParam, 0.5, "3-Band Safe"},
  };
  for (const Case& c : cases)
  {
    String128 text{};
    ASSERT_EQ(plugin->controller->getParamStringByValue(c.id, c.normalized, text), kResultOk);
    EXPECT_EQ(toString8(text), c.text) << c.id << " at " << c.normalized;
  }
  String128 text{};
  // An unknown id and a null string buffer are both refused rather than written.
  EXPECT_EQ(plugin->controller->getParamStringByValue(12345, 0.5, text), kInvalidArgument);
  EXPECT_EQ(plugin->controller->getParamStringByValue(kLWidth, 0.5, nullptr), kInvalidArgument);
}

TEST_F(ParameterTest, TextReadBackAsValues)
{
  auto plugin = MakePlugin();
  struct Case
  {
    ParamID id;
    const char* text;
    tresult expected;
    double plain; // of the value read, when read
  };
  // Plain values are checked by turning the returned normalized value back through
  // normalizedParamToPlain. A unit suffix after the number is accepted, trailing junk such as 12x
  // is not; list items read back by name, so 1-Band is plain 2 and Vinyl Prep is preset 4.
  const Case cases[] = {
    {kLMXovr, "1000", kResultOk, 1000.},   {kLMXovr, "1000 Hz", kResultOk, 1000.},
    {kBands, "1-Band", kResultOk, 2.},     {kLWidth, "abc", kResultFalse, 0.},
    {kLWidth, "", kResultFalse, 0.},       {kLWidth, "12x", kResultFalse, 0.},
    {kIOTrim, "-2.5", kResultOk, -2.5},    {kPresetParam, "Vinyl Prep", kResultOk, 4.},
    {kBypassParam, "On", kResultOk, 1.},   {kBypassParam, "nan", kResultFalse, 0.},
  };
  for (const Case& c : cases)
  {
    String128 text{};
    toString16(c.text, text, 128);
    // -1 lies outside 0 to 1, so a failed read that still wrote to value would show.
    ParamValue value = -1.;
    EXPECT_EQ(plugin->controller->getParamValueByString(c.id, text, value), c.expected) << c.text;
    if (c.expected == kResultOk)
      EXPECT_NEAR(plugin->controller->normalizedParamToPlain(c.id, value), c.plain, 1e-9) << c.text;
    else
      EXPECT_EQ(value, -1.) << "left alone: " << c.text;
  }
  String128 text{};
  ParamValue value = 0.;
  // As with getParamStringByValue, an unknown id or a null string gives kInvalidArgument.
  EXPECT_EQ(plugin->controller->getParamValueByString(12345, text, value), kInvalidArgument);
  EXPECT_EQ(plugin->controller->getParamValueByString(kLWidth, nullptr, value), kInvalidArgument);
}

TEST_F(ParameterTest, PlainAndNormalizedFollowEachParametersShape)
{
  auto plugin = MakePlugin();
  IEditController* c = plugin->controller;
  // kLMXovr spans 80 to 4000 Hz, and at 0.5 it is the geometric midpoint, sqrt(80 × 4000) ≈
  // 565.685, not the arithmetic 2040.
  EXPECT_EQ(c->normalizedParamToPlain(kLMXovr, 0.), 80.);
  EXPECT_EQ(c->normalizedParamToPlain(kLMXovr, 1.), 4000.);
  EXPECT_NEAR(c->normalizedParamToPlain(kLMXovr, 0.5), 565.685, 1e-3);
  EXPECT_NEAR(c->normalizedParamToPlain(kBMono, 0.5), 80.62, 1e-2);
  // 3000 Hz maps to about 0.7493, the default normalized value the info table lists for MHXovr.
  EXPECT_NEAR(c->plainParamToNormalized(kMHXovr, 3000.), 0.7493, 1e-4);
  // Width maps 0 to 1 onto 0 to 200 %, so 0.25 gives 50.
  EXPECT_EQ(c->normalizedParamToPlain(kLWidth, 0.25), 50.);
  EXPECT_EQ(c->normalizedParamToPlain(kBands, 0.4), 1.) << "enumerations are whole items";
  EXPECT_EQ(c->plainParamToNormalized(kBands, 2.), 1.);
  EXPECT_EQ(c->normalizedParamToPlain(kPresetParam, 1.), 6.);
  // Host Bypass has one step, so 0.6 lands on item 1, as #Bands at 0.4 (0.4 × 2 = 0.8) lands on
  // item 1; Preset at 1 is item 6, the last.
  EXPECT_EQ(c->normalizedParamToPlain(kBypassParam, 0.6), 1.);
  EXPECT_EQ(c->normalizedParamToPlain(kPresetParam, -0.5), 0.) << "out of range values are clamped first";
  EXPECT_EQ(c->normalizedParamToPlain(kPresetParam, 3.), 6.);
  EXPECT_EQ(c->normalizedParamToPlain(kBypassParam, -1.), 0.);
  // Plain values past the top clamp too: a width of 1e9 is normalized 1.
  EXPECT_EQ(c->plainParamToNormalized(kLWidth, 1e9), 1.);
  EXPECT_EQ(c->normalizedParamToPlain(12345, 0.3), 0.3) << "an unknown id passes the value through";
}

// The factory presets are exposed as one unit without a parent and one program list, and the
// program-change parameter belongs to that unit.
TEST_F(ParameterTest, FactoryPresetsProgramList)
{
  auto plugin = MakePlugin();
  ASSERT_NE(plugin->units, nullptr);
  const auto program = plugin->parameterWithFlag(ParameterInfo::kIsProgramChange);
  ASSERT_TRUE(program);

  ASSERT_EQ(plugin->units->getUnitCount(), 1);
  UnitInfo unit{};
  ASSERT_EQ(plugin->units->getUnitInfo(0, unit), kResultOk);
  EXPECT_EQ(unit.id, program->unitId);
  EXPECT_EQ(unit.parentUnitId, kNoParentUnitId);

  ASSERT_EQ(plugin->units->getProgramListCount(), 1);
  ProgramListInfo list{};
  ASSERT_EQ(plugin->units->getProgramListInfo(0, list), kResultOk);
  EXPECT_EQ(list.id, unit.programListId);
  EXPECT_EQ(toString8(list.name), "Factory Presets");
  ASSERT_EQ(list.programCount, kNumPresets);

  const char* const names[] = {"Default", "Safe Track", "2-Band Safe", "3-Band Safe", "Vinyl Prep", "WideNSolid",
                               "Max Wide"};
  for (int p = 0; p < kNumPresets; p++)
  {
    String128 name{};
    ASSERT_EQ(plugin->units->getProgramName(list.id, p, name), kResultOk);
    EXPECT_EQ(toString8(name), names[p]);
  }
  String128 name{};
  // A program index of kNumPresets is one past the last; list.id + 1 names a list that
  // getProgramListInfo never reported.
  EXPECT_EQ(plugin->units->getProgramName(list.id, kNumPresets, name), kInvalidArgument);
  EXPECT_EQ(plugin->units->getProgramName(list.id + 1, 0, name), kInvalidArgument);
  EXPECT_EQ(plugin->units->getSelectedUnit(), kRootUnitId);
  EXPECT_EQ(plugin->units->selectUnit(kRootUnitId), kResultOk);
  // Only the root unit can be selected; 7 is no unit the plug-in reported.
  EXPECT_EQ(plugin->units->selectUnit(7), kInvalidArgument);
}

// The controller takes the host's value and shows it; the processor's value, and so the audio and
// the state, change only when the host sends the value with a block.
// A host may save before its next block: a value set on the controller is the plug-in's at once.
TEST_F(ParameterTest, ControllerSideValueIsThePluginsAtOnce)
{
  auto plugin = MakeStarted(44100., 256, kSample32);
  EXPECT_EQ(plugin->controller->setParamNormalized(kLWidth, 0.9), kResultOk);
  context.runLoop.tick();
  EXPECT_EQ(plugin->controller->getParamNormalized(kLWidth), 0.9);
  // 0.9 on the 0 to 200 % width is 180.
  EXPECT_EQ(ValuesIn(State(*plugin))[kLWidth], 180.) << "in what the host saves before any block";
  EXPECT_TRUE(handler.takeEdits().empty()) << "the host is not told its own value";

  EXPECT_EQ(plugin->controller->setParamNormalized(kLWidth, 1.5), kResultOk);
  // 1.5 is clamped to 1, which is 200 %, the value the saved state then holds; the NAN that
  // follows is refused and leaves it there.
  EXPECT_EQ(plugin->controller->getParamNormalized(kLWidth), 1.) << "clamped";
  EXPECT_EQ(plugin->controller->setParamNormalized(kLWidth, NAN), kInvalidArgument);
  EXPECT_EQ(plugin->controller->setParamNormalized(12345, 0.5), kInvalidArgument);
  // An unknown id reads as 0 rather than failing.
  EXPECT_EQ(plugin->controller->getParamNormalized(12345), 0.);
  const std::vector<char> saved = State(*plugin);
  EXPECT_EQ(ValuesIn(saved)[kLWidth], 200.);

  changes.add(kLWidth, 1.); // the host's own value again, with its next block
  Stereo<float> in(64), out(64);
  Process(*plugin, in, out, 64);
  // The block carries the same normalized 1 the controller already took, so the processor's state
  // is still what was saved before the block.
  EXPECT_EQ(State(*plugin), saved);
}

} // namespace
} // namespace vst3test
