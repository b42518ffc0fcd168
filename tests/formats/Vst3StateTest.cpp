// The saved state: 24 doubles and the host-bypass int32, read from wherever the host's stream is,
// and refused whole when the stream cannot deliver it.

#include "Vst3Fixture.h"

#include <limits>

namespace vst3test {
namespace {

using StateTest = Vst3Test;

// Lays the values down as raw doubles in host byte order, followed by the bypass int32, so 24
// values give 24 × 8 + 4 = 196 bytes, the size the round-trip test expects as kStateSize.
std::vector<char> StateOf(const std::vector<double>& values, int32 bypass)
{
  std::vector<char> bytes(values.size() * sizeof(double) + sizeof bypass);
  std::memcpy(bytes.data(), values.data(), values.size() * sizeof(double));
  std::memcpy(bytes.data() + values.size() * sizeof(double), &bypass, sizeof bypass);
  return bytes;
}

// The values of a freshly made instance, so that a test changes one or two of them and leaves
// every other parameter at a value it already accepts.
std::vector<double> DefaultValues()
{
  return DirectQuenvara().Values();
}

/** Delivers at most chunk bytes per read, and fails for good once failAfter bytes are read. */
class StingyStream : public vst3host::MemoryStream
{
public:
  // Wraps an in-memory stream so that the state tests can check that setState keeps reading until
  // it has every byte, and that it refuses the whole state when a read fails.
  StingyStream(std::vector<char> bytes, int32 chunk, int64 failAfter)
  : MemoryStream(std::move(bytes)), mChunk(chunk), mFailAfter(failAfter) {}

  tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
  {
    // Checked before each read and not partway through one, so with a chunk of 50 and failAfter
    // 100 the first two reads deliver 100 bytes and the third fails, well short of 196.
    if (position() >= mFailAfter)
      return kInternalError;
    return MemoryStream::read(buffer, std::min(numBytes, mChunk), numBytesRead);
  }
  // Refuses every write, which lets NullAndUnwritableStreams show that getState reports
  // kResultFalse when the host's stream cannot take the state.
  tresult PLUGIN_API write(void*, int32, int32*) override { return kInternalError; }

private:
  int32 mChunk;
  int64 mFailAfter;
};

// The automation reaches the processor in one 64-frame block. The saved state is then loaded into
// a second instance, which must return the same bytes and show the same controller values, host
// bypass included.
TEST_F(StateTest, RoundTripOf196BytesIncludingHostBypass)
{
  auto a = MakeStarted(44100., 256, kSample32);
  changes.add(kLMXovr, Normalized(*a, kLMXovr, 300.4));
  changes.add(kBands, Normalized(*a, kBands, 2.));
  changes.add(kHTrim, Normalized(*a, kHTrim, -1.3));
  changes.add(kBypassParam, 1.);
  Stereo<float> in(64), out(64);
  Process(*a, in, out, 64);

  const std::vector<char> saved = State(*a);
  // 24 doubles and the int32 bypass, that is 196 bytes.
  ASSERT_EQ(saved.size(), static_cast<size_t>(kStateSize));
  const std::vector<double> values = ValuesIn(saved);
  EXPECT_NEAR(values[kLMXovr], 300.4, 1e-9) << "continuous values are not rounded to their step";
  EXPECT_EQ(values[kBands], 2.);
  int32 bypass = 0;
  std::memcpy(&bypass, saved.data() + kNumParams * sizeof(double), sizeof bypass);
  EXPECT_EQ(bypass, 1);

  auto b = MakePlugin();
  vst3host::MemoryStream stream(saved);
  ASSERT_EQ(b->component->setState(&stream), kResultOk);
  EXPECT_EQ(State(*b), saved);
  for (ParamID id : {static_cast<ParamID>(kLMXovr), static_cast<ParamID>(kHTrim), kBypassParam})
    EXPECT_DOUBLE_EQ(b->controller->getParamNormalized(id), a->controller->getParamNormalized(id)) << id;

  // A host restoring a session: setState on both sides, then the component state to the controller.
  stream.rewind();
  // The same bytes go to the controller's setState and then to setComponentState, as a session
  // restore does, and neither call may change what the component saves.
  EXPECT_EQ(b->controller->setState(&stream), kResultOk);
  stream.rewind();
  EXPECT_EQ(b->controller->setComponentState(&stream), kResultOk);
  EXPECT_EQ(State(*b), saved);
}

TEST_F(StateTest, ReadsOnlyItsOwnBytesFromTheCurrentPosition)
{
  auto plugin = MakePlugin();
  std::vector<double> values = DefaultValues();
  values[kLWidth] = 150.;
  const std::vector<char> state = StateOf(values, 0);

  // 48 bytes of 'H', the 196-byte state, and then 20 bytes of 'T'. Reading from position 48 must
  // stop at 244, leaving the trailing 20 bytes unread.
  std::vector<char> bytes(48 + kStateSize + 20, 'T'); // a header before the state, more after it
  std::fill_n(bytes.begin(), 48, 'H');
  std::copy(state.begin(), state.end(), bytes.begin() + 48);
  vst3host::MemoryStream stream(bytes);
  stream.seek(48, IBStream::kIBSeekSet, nullptr);
  ASSERT_EQ(plugin->component->setState(&stream), kResultOk);
  EXPECT_EQ(stream.position(), 48 + kStateSize);
  EXPECT_EQ(ValuesIn(State(*plugin))[kLWidth], 150.);

  vst3host::MemoryStream out(std::vector<char>(10, 'X'));
  out.seek(10, IBStream::kIBSeekSet, nullptr);
  ASSERT_EQ(plugin->component->getState(&out), kResultOk);
  // The stream already held 10 bytes and its position was at the end of them, so getState must
  // append after them: 10 + 196 = 206.
  EXPECT_EQ(out.bytes().size(), static_cast<size_t>(10 + kStateSize)) << "written after what was there";
}

TEST_F(StateTest, BadStreamsChangeNothing)
{
  std::vector<double> changed = DefaultValues();
  changed[kLWidth] = 30.;
  const std::vector<char> good = StateOf(changed, 1);

  struct Case
  {
    const char* name;
    std::vector<char> bytes;
    int32 chunk;
    int64 failAfter;
    tresult expected;
  };
  // A chunk of 7 delivers the full 196 bytes in exactly 28 reads. The short case has 195 bytes,
  // the empty case has none, and the mid-read failure stops after 100 bytes.
  const Case cases[] = {
    {"complete, in small pieces", good, 7, 1 << 20, kResultOk},
    {"one byte short", std::vector<char>(good.begin(), good.end() - 1), 1 << 20, 1 << 20, kResultFalse},
    {"empty", {}, 1 << 20, 1 << 20, kResultFalse},
    {"fails mid-read", good, 50, 100, kResultFalse},
  };
  for (const Case& c : cases)
  {
    auto plugin = MakePlugin();
    const std::vector<char> before = State(*plugin);
    StingyStream stream(c.bytes, c.chunk, c.failAfter);
    EXPECT_EQ(plugin->component->setState(&stream), c.expected) << c.name;
    // A fresh instance starts with bypass 0. Only an accepted stream may change the saved state,
    // or move the controller's bypass to the 1 that good carries.
    EXPECT_EQ(State(*plugin), c.expected == kResultOk ? good : before) << c.name;
    EXPECT_EQ(plugin->controller->getParamNormalized(kBypassParam), c.expected == kResultOk ? 1. : 0.) << c.name;
  }
}

TEST_F(StateTest, NonFiniteValuesLeaveTheirParametersAlone)
{
  auto plugin = MakePlugin();
  std::vector<double> values = DefaultValues();
  values[kLMXovr] = std::numeric_limits<double>::quiet_NaN();
  values[kLWidth] = std::numeric_limits<double>::infinity();
  values[kMWidth] = 175.;
  values[kBands] = 1.4; // rounded to its item
  values[kIOTrim] = 99.; // clamped to its range
  vst3host::MemoryStream stream(StateOf(values, 0));
  ASSERT_EQ(plugin->component->setState(&stream), kResultOk);

  const std::vector<double> restored = ValuesIn(State(*plugin));
  // NaN and infinity are skipped, so these two parameters keep what the fresh instance already
  // had. 1.4 is rounded to item 1, and 99 is clamped to 5.
  EXPECT_EQ(restored[kLMXovr], 300.);
  EXPECT_EQ(restored[kLWidth], 100.);
  EXPECT_EQ(restored[kMWidth], 175.);
  EXPECT_EQ(restored[kBands], 1.);
  EXPECT_EQ(restored[kIOTrim], 5.);
}

TEST_F(StateTest, NullAndUnwritableStreams)
{
  auto plugin = MakePlugin();
  EXPECT_EQ(plugin->component->setState(nullptr), kInvalidArgument);
  EXPECT_EQ(plugin->component->getState(nullptr), kInvalidArgument);
  StingyStream unwritable({}, 1 << 20, 1 << 20);
  EXPECT_EQ(plugin->component->getState(&unwritable), kResultFalse);
}

} // namespace
} // namespace vst3test
