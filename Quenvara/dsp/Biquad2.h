#pragma once

#include <algorithm>
#include <cmath>

/** A stereo second-order filter from the Audio EQ Cookbook: one set of coefficients, two channels
 *  of Direct Form I history, nineteen floats in a fixed order. Design supplies the numerators b0
 *  and b1 of the lowpass or highpass kind (b2 always equals b0).
 *
 *  w0 is formed with 6.28318 rather than 2π, and alpha divides by Q + Q; the crossovers' voicing
 *  depends on both. A record has one thread at a time: the plug-in designs its crossovers on the
 *  audio thread, which runs them, since half of one design with half of another can be unstable. */
template <typename Design>
class Biquad2
{
public:
  void SetFilter(float sampleRate, float q, float freq)
  {
    // At host rates of 16 kHz and below a crossover can reach half the rate, where the design turns
    // unstable; it is held below that.
    const float f = std::min(freq, kMaxFraction * sampleRate);
    const float w0 = f * 6.28318f / sampleRate;
    const float cosW0 = std::cos(w0);
    const float alpha = std::sin(w0) / (q + q);
    const float a0 = 1.f + alpha;
    mW0 = w0;
    mAlpha = alpha;
    mCosW0 = cosW0;
    mA0 = a0;
    mA1 = (-2.f * cosW0) / a0;
    mA2 = (1.f - alpha) / a0;
    mB0 = Design::B0(cosW0) / a0;
    mB1 = Design::B1(cosW0) / a0;
    mB2 = Design::B0(cosW0) / a0;
  }

  void ResetFilter(float sampleRate, float q, float freq)
  {
    SetFilter(sampleRate, q, freq);
    mCh1X1 = mCh1Y1 = mCh1X2 = mCh1Y2 = 0.f;
    mCh2X1 = mCh2Y1 = mCh2X2 = mCh2Y2 = 0.f;
    mCh1Out = mCh2Out = 0.f;
  }

  void Process(float in, float& out)
  {
    mCh1Out = Step(GetCoefficients(), in, mCh1X1, mCh1Y1, mCh1X2, mCh1Y2);
    out = mCh1Out;
  }

  void Process2(float in1, float in2, float& out1, float& out2)
  {
    History history = GetHistory();
    Process2(GetCoefficients(), history, in1, in2, out1, out2);
    SetHistory(history);
  }

  /** The normalised coefficients the processing reads: a run of frames takes them once. */
  struct Coefficients
  {
    float b0, b1, b2, a1, a2;
  };

  Coefficients GetCoefficients() const { return {mB0, mB1, mB2, mA1, mA2}; }

  /** Both channels' history, the record's last ten floats: a run of frames steps a copy of it held
   *  in a local, where it stays in registers, and puts it back at the end. */
  struct History
  {
    float ch1X1, ch1Y1, ch1X2, ch1Y2, ch2X1, ch2Y1, ch2X2, ch2Y2, ch1Out, ch2Out;
  };

  History GetHistory() const
  {
    return {mCh1X1, mCh1Y1, mCh1X2, mCh1Y2, mCh2X1, mCh2Y1, mCh2X2, mCh2Y2, mCh1Out, mCh2Out};
  }

  void SetHistory(const History& h)
  {
    mCh1X1 = h.ch1X1, mCh1Y1 = h.ch1Y1, mCh1X2 = h.ch1X2, mCh1Y2 = h.ch1Y2;
    mCh2X1 = h.ch2X1, mCh2Y1 = h.ch2Y1, mCh2X2 = h.ch2X2, mCh2Y2 = h.ch2Y2;
    mCh1Out = h.ch1Out, mCh2Out = h.ch2Out;
  }

  /** The stereo step on coefficients and a history taken out of a record. */
  static void Process2(const Coefficients& c, History& h, float in1, float in2, float& out1, float& out2)
  {
    h.ch1Out = Step(c, in1, h.ch1X1, h.ch1Y1, h.ch1X2, h.ch1Y2);
    h.ch2Out = Step(c, in2, h.ch2X1, h.ch2Y1, h.ch2X2, h.ch2Y2);
    out1 = h.ch1Out;
    out2 = h.ch2Out;
  }

  float mA0 = 0.f, mA1 = 0.f, mA2 = 0.f, mB0 = 0.f, mB1 = 0.f, mB2 = 0.f, mW0 = 0.f, mAlpha = 0.f, mCosW0 = 0.f;
  float mCh1X1 = 0.f, mCh1Y1 = 0.f, mCh1X2 = 0.f, mCh1Y2 = 0.f;
  float mCh2X1 = 0.f, mCh2Y1 = 0.f, mCh2X2 = 0.f, mCh2Y2 = 0.f;
  float mCh1Out = 0.f, mCh2Out = 0.f;

private:
  static constexpr float kMaxFraction = 0.45f;

  /** y = b1·x1 + b0·x + b2·x2 − a1·y1 − a2·y2, summed in exactly this order; then the history moves. */
  static float Step(const Coefficients& c, float x, float& x1, float& y1, float& x2, float& y2)
  {
    const float y = c.b1 * x1 + c.b0 * x + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};
