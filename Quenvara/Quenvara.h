#pragma once
// Quenvara: a three-band stereo width processor with a per-band width limiter and bass mono.

#include "BandMaths.h"
#include "LatestValue.h"
#include "config.h"
#include "dsp/HighpassFilter2.h"
#include "dsp/LowpassFilter2.h"
#include "iplug/IPlug_include_in_plug_hdr.h"

#include <atomic>
#include <memory>

using quenvara::kNumParams;
using quenvara::kNumPresets;

enum EParams
{
  kBands = 0,
  kBandLink,
  kLMXovr,
  kMHXovr,
  kLWidth, kMWidth, kHWidth,
  kLLimiter, kMLimiter, kHLimiter,
  kLRelease, kMRelease, kHRelease,
  kLSolo, kMSolo, kHSolo,
  kLTrim, kMTrim, kHTrim,
  kBypass,
  kBMono,
  kBassMono,
  kOutput,
  kIOTrim,
};
static_assert(kIOTrim + 1 == kNumParams);

enum ECtrlTags
{
  kCtrlTagLowWidthMeter = 0,
  kCtrlTagMidWidthMeter = 1,
  kCtrlTagHighWidthMeter = 2,
  kCtrlTagCorrMeter = 4,
  kCtrlTagBassMonoOverlay = 5,
  kCtrlTagXoverOverlay = 6,
  kCtrlTagMeterMask = 7,
};

/** Every per-band member is a triple indexed low, mid, high. */
enum EBand { kLowBand = 0, kMidBand, kHighBand };
constexpr int kMaxBands = 3;

/** Every crossover design's Q: 0.707, so that Q + Q is 1.414. */
constexpr float kCrossoverQ = 0.707f;

/** What a block leaves for the editor's meters. */
struct MeterValues
{
  float bandMinGain[kMaxBands];
  float correlation;
};

class Quenvara : public iplug::Plugin
{
public:
  template <typename T>
  using Shared = iplug::RelaxedAtomic<T>; // written on one thread while another reads it

  explicit Quenvara(const iplug::InstanceInfo& info);
  ~Quenvara() override;

  using iplug::Plugin::OnParamChange;
  void OnParamChange(int paramIdx) override;
  void OnParamChangeUI(int paramIdx, iplug::EParamSource source) override;
  void OnIdle() override;
  void ProcessBlock(double** inputs, double** outputs, int nFrames) override;
  void OnReset() override;
  void OnActivate(bool active) override;
  /** Clears the filter, detector and meter state; reset and activation share it. The filters take
   *  the current designs here, as a block would: a reset runs while no block does. */
  void ClearArrays();

  /** UI thread: the meter values of the last block that ended since the previous take, or false
   *  when none has. The audio thread never waits for it. */
  bool TakeMeters(MeterValues& values);

  /** One stereo sample in the audio path's single precision. */
  struct StereoPair
  {
    float l, r;
  };

  /** The band step's maths functions: the widest vector version this processor runs. Tests and the
   *  benchmark set kExactBandMaths, the reference, while no block runs. */
  const BandMaths* mBandMaths = &FastBandMaths();

  // Parameter caches, in display units; each equals its parameter's value.
  Shared<int> mBandsIndex = 0;
  Shared<int> mBandLinkActive = 0; // also the guard that keeps a linked copy from copying again
  Shared<float> mLMXovr = 300.f;
  Shared<float> mMHXovr = 3000.f;
  Shared<float> mWidth[kMaxBands] = {100.f, 100.f, 100.f};
  Shared<bool> mLimiterOut[kMaxBands] = {false, false, false};
  Shared<float> mRelease[kMaxBands] = {0.5f, 0.5f, 0.5f};
  Shared<bool> mSolo[kMaxBands] = {false, false, false};
  Shared<float> mTrimDB[kMaxBands] = {0.f, 0.f, 0.f};
  Shared<bool> mBypass = false;
  Shared<float> mBassMonoFreq = 90.f;
  Shared<bool> mBassMonoOff = false;
  Shared<bool> mMonoOut = false;
  Shared<float> mIOTrimDB = 0.f;

  // Derived from the parameters. The construction values are those the defaults derive at 44.1 kHz,
  // so that a host that processes before it applies any parameter hears the defaults.
  Shared<int> mNumBands = 3;
  Shared<float> mWidthFraction[kMaxBands] = {1.f, 1.f, 1.f};
  Shared<float> mSideGain[kMaxBands] = {1.f, 1.f, 1.f};
  Shared<float> mMidGain[kMaxBands] = {1.f, 1.f, 1.f};
  Shared<float> mReleaseCoef[kMaxBands] = {1e-4f, 1e-4f, 1e-4f};
  Shared<float> mTrimGain[kMaxBands] = {1.f, 1.f, 1.f};
  Shared<float> mIOTrimGain = 1.f;
  Shared<float> mBassMonoCoef = 0.98725903f;  // expf(90 × −6.28318 / 44100)
  Shared<float> mBassMonoWeight = 0.0127409697f;

  // Sample-rate values: the engine's time constants are designed at 44.1 kHz and scaled by mRateRatio.
  Shared<float> mSampleRate = 44100.f;
  Shared<float> mRateRatio = 1.f;
  float mDetCoef = 0.0005f;
  float mBandAvgCoef = 0.002f;

  /** What the audio path reads of the parameter caches and derived values. A block takes it whole at
   *  its start, under the parameter lock, so that no part of it is ever half of one change and half
   *  of another; while another thread is changing parameters, the block keeps the last one. */
  struct BlockSettings
  {
    int numBands;
    float sideGain[kMaxBands], midGain[kMaxBands], releaseCoef[kMaxBands], trimGain[kMaxBands];
    bool limiterOut[kMaxBands], solo[kMaxBands];
    bool bypass, bassMonoOff, monoOut;
    float bassMonoCoef, bassMonoWeight, ioTrimGain;
    float sampleRate, lmXovr, mhXovr;
  };
  BlockSettings ReadSettings() const;
  BlockSettings mSettings = ReadSettings();

  // The crossovers. Only the audio thread designs them, at the start of a block, from the settings it
  // takes (and a reset, while no block runs), so a filter always holds one whole design.
  std::unique_ptr<LowpassFilter2> mLMFilter;
  std::unique_ptr<HighpassFilter2> mMHFilter;
  /** The designs the filters hold: sample rate and frequency; zero until the first. */
  struct FilterDesign
  {
    float sampleRate = 0.f, freq = 0.f;
    bool operator==(const FilterDesign&) const = default;
  };
  FilterDesign mLMDesign, mMHDesign;

  // Processing state, cleared by ClearArrays.
  float mBassMonoState[2] = {0.f, 0.f};
  float mDetector[kMaxBands] = {0.f, 0.f, 0.f};
  float mReleaseFollower[kMaxBands] = {0.f, 0.f, 0.f};
  float mLimiterGain[kMaxBands] = {1.f, 1.f, 1.f};
  float mMidLog[kMaxBands] = {0.f, 0.f, 0.f};
  float mSideLog[kMaxBands] = {0.f, 0.f, 0.f};
  float mMidPower[kMaxBands] = {1e-12f, 1e-12f, 1e-12f};
  float mSidePower[kMaxBands] = {1e-12f, 1e-12f, 1e-12f};
  float mOutMidPower = 0.f;
  float mOutSidePower = 0.f;
  double* mInL = nullptr;
  double* mInR = nullptr;
  double* mOutL = nullptr;
  double* mOutR = nullptr;

  // Meter hand-off. The audio thread works on mBandMinGain and mCorrelation; at the end of each block
  // it publishes them to mMeters and raises mMetersReady, and the UI thread reads only through
  // TakeMeters, so it never sees a block half written.
  float mBandMinGain[kMaxBands] = {1.f, 1.f, 1.f};
  float mCorrelation = 0.f;
  LatestValue<MeterValues> mMeters;
  std::atomic<bool> mMetersReady = false;
  Shared<float> mCorrMeterValue = 0.5f;
  bool mFirstIdle = true;
  Shared<bool> mEditorBuilt = false;

private:
  void InitParameters();
  void MakePresets();

  // The editor.
  iplug::igraphics::IGraphics* MakeEditorGraphics();
  void LayoutEditor(iplug::igraphics::IGraphics& g);
  void ApplyBandCountRule(iplug::igraphics::IGraphics& ui);

  // Parameter handling, one function per case.
  double Value(int paramIdx) const { return GetParam(paramIdx)->Value(); }
  void Push(int paramIdx, double value);
  void OnBandsChange();
  void OnLowMidXoverChange();
  void OnMidHighXoverChange();
  void OnWidthChange(int band);
  void OnReleaseChange(int band);
  void OnBassMonoFreqChange();
  // The rate-dependent derivations, which OnReset repeats for a new rate.
  float ReleaseCoef(float release) const;
  void DeriveBassMonoCoef();
  void LinkBands(int firstParamOfKind, int band);
  void CopyToLinkedBand(int changedIdx, int targetIdx);
  void RefreshControls();

  // Block processing, one function per step.
  /** The block's settings, and the crossover designs that follow from them, when no other thread
   *  is changing parameters. */
  void TakeSettings();
  /** The settings from the current values, and the designs: a block's or a reset's. */
  void UseCurrentSettings();
  /** Processing state that has turned non-finite is cleared, as a reset clears it. */
  void ClearNonFiniteState();
  bool StateIsFinite() const;
  void ClearState();
  /** The crossovers' coefficients and histories, held in locals for a run. */
  struct Crossovers
  {
    LowpassFilter2::Coefficients lm;
    HighpassFilter2::Coefficients mh;
    LowpassFilter2::History lmHistory;
    HighpassFilter2::History mhHistory;
  };
  /** The crossovers' signals: low, everything above it, and that split into mid and high. */
  struct Crossover
  {
    StereoPair low, upper, mid, high;
  };
  static constexpr int kRunFrames = 64;
  static constexpr int kRunValues = kRunFrames * kBandLanes;
  /** A run of frames between the parts of the path: the dry input, and each band's input, which the
   *  band step replaces with the band's output, laid out as the band maths takes its values. */
  struct Run
  {
    int nFrames, numBands;
    StereoPair dry[kRunFrames];
    alignas(64) float bandL[kRunValues];
    alignas(64) float bandR[kRunValues];
  };
  /** What the mix of a run reads of the parameters. */
  struct MixSettings
  {
    bool heard[kMaxBands];
    float trim[kMaxBands];
    bool monoOut;
    float ioTrim;
  };
  void SplitRun(Run& run);
  /** Frame i of the run, which starts at the channel positions. */
  StereoPair ReadInput(int i) const;
  /** The bass-mono step on states held in locals for the run. */
  StereoPair BassMono(StereoPair in, float (&state)[2]) const;
  static Crossover SplitBands(StereoPair work, Crossovers& crossovers);
  /** The band step of every active band, for each frame of the run. */
  void BandSteps(Run& run);
  void MixRun(const Run& run);
  MixSettings ReadMixSettings(int numBands) const;
  /** Frame i's trims, solos, mono output and IO trim. */
  static StereoPair Mix(const Run& run, int i, const MixSettings& mix);
  void WriteOutput(int i, StereoPair out) const;
  /** The output meter's step on averages held in locals for the run. */
  void MeasureOutput(StereoPair out, float& midPower, float& sidePower) const;
  void EndBlock();
};
