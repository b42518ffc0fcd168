// Parameters as a VST2 host sees them: texts, automation, values from text, the crossover push
// reaching the host, and programs.

#include "Vst2Fixture.h"

namespace vst2test {
namespace {

using ParameterTest = Vst2Test;

// One row of the text table: a parameter, the value to set in display units, and the name, display
// string and unit label the host should read back.
struct TextCase
{
  int paramIdx;
  double value; // display units
  const char* name;
  const char* display;
  const char* label;
};

TEST_F(ParameterTest, TextsWithTheirUnits)
{
  // Values are given as a person reads them and are converted with the reference engine's own
  // mapping; for item parameters the value is the item index, so kBands 1 shows "2-Bands".
  const TextCase cases[] = {
    {kLMXovr, 300., "LMXovr", "300", "Hz"},
    {kMHXovr, 4000., "MHXovr", "4000", "Hz"},
    {kBMono, 150., "B-Mono", "150", "Hz"},
    {kLWidth, 150., "L-Width", "150", "%"},
    {kIOTrim, -2.5, "IO Trim", "-2.5", "dB"},
    {kMTrim, 0., "M-Trim", "0.0", "dB"},
    {kHRelease, 0.25, "H-Release", "0.25", ""},
    {kBands, 1., "#Bands", "2-Bands", ""},
    {kLLimiter, 1., "L-Limiter", "Out", ""},
    {kBassMono, 0., "Bass Mono", "BassMono", ""},
    {kOutput, 1., "Output", "Mono Out", ""},
    {kOutput, 0., "Output", "Stereo O", ""}, // cut to the display's eight characters
  };
  auto plugin = MakePlugin();
  // All rows share one instance, and each sets its parameter before reading; kOutput appears
  // twice, and each of its rows sees its own setting.
  for (const TextCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    plugin->setParameter(c.paramIdx, Normalized(c.paramIdx, c.value));
    EXPECT_EQ(plugin->text(effGetParamName, c.paramIdx), c.name);
    EXPECT_EQ(plugin->text(effGetParamDisplay, c.paramIdx), c.display);
    EXPECT_EQ(plugin->text(effGetParamLabel, c.paramIdx), c.label);
  }
}

TEST_F(ParameterTest, AllButBandsAndBandLinkCanBeAutomated)
{
  auto plugin = MakePlugin();
  // kBands and kBandLink answer 0 and every other index answers 1; the index is streamed so that a
  // failure names the parameter.
  for (int i = 0; i < kNumParams; i++)
    EXPECT_EQ(plugin->dispatch(effCanBeAutomated, i), i == kBands || i == kBandLink ? 0 : 1) << i;
}

TEST_F(ParameterTest, GetParameterGivesWhatTookEffect)
{
  auto plugin = MakePlugin();
  // 0.4 lies between items, and reading back 0.5 shows that the host gets the snapped value, not
  // the one it sent.
  plugin->setParameter(kBands, 0.4f);
  EXPECT_EQ(plugin->getParameter(kBands), 0.5f) << "rounded to the item";
  // A continuous value keeps 0.3 exactly; with L-Width running from 0 to 200 %, that displays as
  // 60.
  plugin->setParameter(kLWidth, 0.3f);
  EXPECT_EQ(plugin->getParameter(kLWidth), 0.3f);
  EXPECT_EQ(plugin->text(effGetParamDisplay, kLWidth), "60");
}

struct StringCase
{
  int paramIdx;
  const char* text;
  VstIntPtr result;
  double value; // display units afterwards
};

TEST_F(ParameterTest, ValuesFromText)
{
  // Accepted text is clamped to range, so "900" gives 200. Rejected text (a word, empty text, a
  // unit of another kind, nan, an overflowing number) returns 0 and leaves L-Width at its default
  // of 100.
  const StringCase cases[] = {
    {kLWidth, "150", 1, 150.},      {kLWidth, "42 %", 1, 42.},     {kIOTrim, "-1.5 dB", 1, -1.5},
    {kBands, "1-Band", 1, 2.},      {kOutput, "mono out", 1, 1.},  {kLWidth, "900", 1, 200.},
    {kLWidth, "wide", 0, 100.},     {kLWidth, "", 0, 100.},        {kLWidth, "12 Hz", 0, 100.},
    {kLWidth, "nan", 0, 100.},      {kLWidth, "1e999", 0, 100.},
  };
  for (const StringCase& c : cases)
  {
    SCOPED_TRACE(c.text);
    // A fresh instance for each row, so a rejected row is compared with the untouched default, not
    // with the previous row's value.
    auto plugin = MakePlugin();
    // The opcode's pointer argument is non-const, hence the cast of the literal.
    EXPECT_EQ(plugin->dispatch(effString2Parameter, c.paramIdx, 0, const_cast<char*>(c.text)), c.result);
    EXPECT_EQ(plugin->getParameter(c.paramIdx), Normalized(c.paramIdx, c.value));
  }
}

// A crossover set by the host pushes the other one. From setParameter, which hosts call on their
// audio thread too, the host learns of the push at the next UI tick, as an edit of its own.
TEST_F(ParameterTest, CrossoverPushReachesTheHostAtTheNextTick)
{
  auto plugin = MakePlugin();
  // Clears the calls made during creation, so the checks see only what follows.
  TakeCalls();
  // LMXovr at 2000 Hz pushes MHXovr to 4000 Hz, an octave above.
  plugin->setParameter(kLMXovr, Normalized(kLMXovr, 2000.));
  EXPECT_TRUE(TakeCalls().empty()) << "nothing is told from setParameter";
  EXPECT_EQ(plugin->getParameter(kMHXovr), Normalized(kMHXovr, 4000.)) << "the push takes effect at once";

  // This idle call is the UI tick that delivers the pending push as begin edit, automate, end
  // edit; the second idle call then finds nothing left to tell.
  plugin->idle();
  EXPECT_EQ(TakeCalls(), Gesture(kMHXovr, Normalized(kMHXovr, 4000.)));
  plugin->idle();
  EXPECT_TRUE(TakeCalls().empty()) << "told once";
}

TEST_F(ParameterTest, CrossoverPushFromTextReachesTheHostAtOnce)
{
  auto plugin = MakePlugin();
  TakeCalls();
  // The push goes the other way here: MHXovr at 400 Hz pushes LMXovr down to 200 Hz, and the host
  // hears of it without an idle call.
  EXPECT_EQ(plugin->dispatch(effString2Parameter, kMHXovr, 0, const_cast<char*>("400 Hz")), 1);
  EXPECT_EQ(TakeCalls(), Gesture(kLMXovr, Normalized(kLMXovr, 200.)));
}

// Switched on, the plug-in ticks a thread of its own, and once more when switched off.
TEST_F(ParameterTest, WithoutIdleCallsTheOwnTicksTellTheHost)
{
  // Started, so the plug-in's own tick thread is running and no idle call is sent.
  auto plugin = MakeStarted(44100.f, 256);
  TakeCalls();
  plugin->setParameter(kLMXovr, Normalized(kLMXovr, 2000.));
  // Switching off runs one last tick, so the push has been told by the time this call returns.
  plugin->dispatch(effMainsChanged, 0, 0);
  // Read from the host directly to keep the thread each call came on; the middle call of the
  // three-call gesture must not have come from the test's thread.
  const std::vector<Host::Call> calls = host.takeCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].opcode, audioMasterAutomate);
  EXPECT_EQ(calls[1].index, kMHXovr);
  EXPECT_NE(calls[1].thread, std::this_thread::get_id());
}

TEST_F(ParameterTest, ProgramChangeStoresTheValuesOfTheProgramLeft)
{
  auto plugin = MakePlugin();
  // An edit made in program 0 before leaving it.
  plugin->setParameter(kLWidth, Normalized(kLWidth, 150.));

  // Switching programs stores program 0's edited values; after the switch, every value must match
  // a reference engine restored to preset 3.
  plugin->dispatch(effSetProgram, 0, 3);
  DirectQuenvara three;
  ASSERT_TRUE(three.RestorePreset(3));
  for (int i = 0; i < kNumParams; i++)
    EXPECT_EQ(plugin->getParameter(i), static_cast<float>(three.GetParam(i)->GetNormalized())) << i;

  // Program 3 gets its own edit. Returning to 0 shows 0's stored 150 % width and its 0 dB trim,
  // and going to 3 again shows 3's -4 dB.
  plugin->setParameter(kIOTrim, Normalized(kIOTrim, -4.));
  plugin->dispatch(effSetProgram, 0, 0);
  EXPECT_EQ(plugin->getParameter(kLWidth), Normalized(kLWidth, 150.)) << "program 0 kept the edit made in it";
  EXPECT_EQ(plugin->getParameter(kIOTrim), Normalized(kIOTrim, 0.));
  plugin->dispatch(effSetProgram, 0, 3);
  EXPECT_EQ(plugin->getParameter(kIOTrim), Normalized(kIOTrim, -4.)) << "and program 3 its own";
}

TEST_F(ParameterTest, ProgramNameIsCutToTwentyFourCharacters)
{
  auto plugin = MakePlugin();
  plugin->dispatch(effSetProgram, 0, 2);
  // The 34-character name keeps only its first 24 characters.
  plugin->dispatch(effSetProgramName, 0, 0, const_cast<char*>("A name far longer than twenty-four"));
  EXPECT_EQ(plugin->text(effGetProgramName), "A name far longer than t");
  EXPECT_EQ(plugin->text(effGetProgramNameIndexed, 2), "A name far longer than t");
  // Only program 2 was renamed; program 1 keeps its factory name.
  EXPECT_EQ(plugin->text(effGetProgramNameIndexed, 1), "Safe Track");
}

} // namespace
} // namespace vst2test
