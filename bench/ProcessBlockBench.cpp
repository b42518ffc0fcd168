// What ProcessBlock costs per stereo frame: 512-frame blocks at 48 kHz of a wide, decorrelated signal,
// for one, two and three bands with the limiters in and out, in bypass, and a plain copy of the same
// buffers as the floor. Each case runs with the band step's vector maths (the widest this processor
// runs) and with the exact maths; the summary gives both side by side and their ratio.

#include "Quenvara.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kBlockFrames = 512;
constexpr double kSampleRate = 48000.;
constexpr int kSignalBlocks = 94; // about a second, so the limiters see a changing signal

using Settings = std::vector<std::pair<int, double>>;

/** Independent noise in each channel plus an anti-phase part: more side than mid, so the limiters work. */
struct WideSignal
{
  std::vector<double> l, r;

  WideSignal() : l(kBlockFrames * kSignalBlocks), r(kBlockFrames * kSignalBlocks)
  {
    std::mt19937 random(1);
    std::uniform_real_distribution<double> noise(-0.3, 0.3);
    for (size_t i = 0; i < l.size(); i++)
    {
      const double a = noise(random), b = noise(random), c = noise(random);
      l[i] = a + c;
      r[i] = b - c;
    }
  }
};

/** The signal's blocks in turn, and an output block. */
class Blocks
{
public:
  explicit Blocks(bool withNonFinite)
  : mOutL(kBlockFrames), mOutR(kBlockFrames)
  {
    if (withNonFinite)
      for (int b = 0; b < kSignalBlocks; b++)
        mSignal.l[b * kBlockFrames + b % kBlockFrames] = std::numeric_limits<double>::quiet_NaN();
  }

  double** NextInputs()
  {
    const size_t start = static_cast<size_t>(mNext) * kBlockFrames;
    mNext = (mNext + 1) % kSignalBlocks;
    mInputs[0] = mSignal.l.data() + start;
    mInputs[1] = mSignal.r.data() + start;
    return mInputs;
  }
  double** Outputs() { return mOutputs; }

private:
  WideSignal mSignal;
  std::vector<double> mOutL, mOutR;
  double* mInputs[2] = {};
  double* mOutputs[2] = {mOutL.data(), mOutR.data()};
  int mNext = 0;
};

class BenchPlug : public Quenvara
{
public:
  explicit BenchPlug(const Settings& settings)
  : Quenvara(iplug::InstanceInfo{})
  {
    OnParamReset(iplug::kReset);
    for (auto [idx, value] : settings)
    {
      GetParam(idx)->Set(value);
      OnParamChange(idx);
    }
    SetSampleRate(kSampleRate);
    SetBlockSize(kBlockFrames);
    OnReset();
  }
};

void CountFrames(benchmark::State& state)
{
  state.counters["per frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBlockFrames,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Copy(benchmark::State& state)
{
  Blocks blocks(false);
  for (auto _ : state)
  {
    double** in = blocks.NextInputs();
    double** out = blocks.Outputs();
    std::copy_n(in[0], kBlockFrames, out[0]);
    std::copy_n(in[1], kBlockFrames, out[1]);
    benchmark::ClobberMemory();
  }
  CountFrames(state);
}

void Process(benchmark::State& state, Settings settings, bool withNonFinite, const BandMaths* maths)
{
  BenchPlug plug(settings);
  plug.mBandMaths = maths;
  Blocks blocks(withNonFinite);
  for (auto _ : state)
  {
    plug.ProcessBlock(blocks.NextInputs(), blocks.Outputs(), kBlockFrames);
    benchmark::ClobberMemory();
  }
  CountFrames(state);
}

std::string Figure(double value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string Figure(const std::map<std::string, double>& ns, const char* maths)
{
  return ns.count(maths) ? Figure(ns.at(maths)) : "-";
}

/** Console output as usual, and for the summary each benchmark's fastest repetition (or its median,
 *  when only aggregates are reported). A case runs as "fast/<case>" and "exact/<case>". */
class FrameCostReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run>& runs) override
  {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
    {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median))
        continue;
      const double ns = run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                        benchmark::GetTimeUnitMultiplier(run.time_unit) / kBlockFrames;
      const std::string& name = run.run_name.function_name;
      const size_t slash = name.find('/');
      const std::string maths = slash == std::string::npos ? "" : name.substr(0, slash);
      const std::string what = name.substr(slash == std::string::npos ? 0 : slash + 1);
      auto [it, added] = mNsPerFrame[what].emplace(maths, ns);
      if (!added)
        it->second = std::min(it->second, ns);
    }
  }

  /** The cases in the order given, whatever order they ran in. */
  void PrintSummary(const std::vector<std::string>& order) const
  {
    const std::string fast = std::string("fast (") + FastBandMaths().name + ")";
    std::printf("\n%-44s %14s %10s %14s\n", "ProcessBlock, 512-frame blocks at 48 kHz", fast.c_str(), "exact",
                "exact / fast");
    for (const std::string& what : order)
    {
      if (!mNsPerFrame.count(what))
        continue;
      const std::map<std::string, double>& ns = mNsPerFrame.at(what);
      std::printf("%-44s", what.c_str());
      if (ns.count(""))
        std::printf(" %14.2f\n", ns.at(""));
      else
        std::printf(" %14s %10s %14s\n", Figure(ns, "fast").c_str(), Figure(ns, "exact").c_str(),
                    ns.count("fast") && ns.count("exact") ? Figure(ns.at("exact") / ns.at("fast")).c_str() : "");
    }
    std::printf("(ns per stereo frame)\n");
  }

private:
  std::map<std::string, std::map<std::string, double>> mNsPerFrame; // case, then maths
};

/** Registers every benchmark; returns the cases in order. */
std::vector<std::string> RegisterAll()
{
  std::vector<std::string> order = {"copy"};
  const Settings limitersOut = {{kLLimiter, 1}, {kMLimiter, 1}, {kHLimiter, 1}};
  auto withBands = [](int numBands, Settings settings) {
    settings.insert(settings.begin(), {kBands, 3. - numBands});
    return settings;
  };
  // Fast and exact one after the other (or interleaved at random with
  // --benchmark_enable_random_interleaving), so that the two figures of a case see the same machine.
  auto both = [&order](const std::string& what, Settings settings, bool withNonFinite) {
    order.push_back(what);
    benchmark::RegisterBenchmark(("fast/" + what).c_str(), Process, settings, withNonFinite, &FastBandMaths());
    benchmark::RegisterBenchmark(("exact/" + what).c_str(), Process, settings, withNonFinite, &kExactBandMaths);
  };

  benchmark::RegisterBenchmark("copy", Copy);
  for (int numBands = 1; numBands <= 3; numBands++)
  {
    const std::string bands = std::to_string(numBands) + (numBands == 1 ? " band" : " bands");
    both(bands + ", limiters in", withBands(numBands, {}), false);
    both(bands + ", limiters out", withBands(numBands, limitersOut), false);
  }
  both("3 bands, bypass", Settings{{kBypass, 1}}, false);
  both("3 bands, limiters in, a NaN in every block", Settings{}, true);
  return order;
}

} // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  const std::vector<std::string> order = RegisterAll();
  FrameCostReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary(order);
  benchmark::Shutdown();
  return 0;
}
