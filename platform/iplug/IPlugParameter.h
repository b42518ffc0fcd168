#pragma once
// One host parameter: its range, step, shape and display, and its current value in display units.

#include "IPlugAtomic.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace iplug {

class IParam
{
public:
  enum EParamType { kTypeNone, kTypeEnum, kTypeDouble };

  enum EFlags
  {
    kFlagsNone = 0,
    kFlagCannotAutomate = 0x1,
    kFlagStepped = 0x2,
    kFlagMeta = 0x10,
  };

  enum EParamUnit
  {
    kUnitFrequency = 12,
    kUnitCustom = 21,
  };

  /** Maps a value in display units to the normalised 0…1 that hosts and controls move, and back. */
  struct Shape
  {
    virtual ~Shape() = default;
    virtual std::unique_ptr<Shape> Clone() const = 0;
    virtual double NormalizedToValue(double normalized, const IParam& param) const = 0;
    virtual double ValueToNormalized(double value, const IParam& param) const = 0;
  };

  struct ShapeLinear : Shape
  {
    std::unique_ptr<Shape> Clone() const override { return std::make_unique<ShapeLinear>(*this); }
    double NormalizedToValue(double normalized, const IParam& param) const override;
    double ValueToNormalized(double value, const IParam& param) const override;
  };

  /** Equal ratios over equal distances, for frequencies. The range must be positive. */
  struct ShapeExp : Shape
  {
    std::unique_ptr<Shape> Clone() const override { return std::make_unique<ShapeExp>(*this); }
    double NormalizedToValue(double normalized, const IParam& param) const override;
    double ValueToNormalized(double value, const IParam& param) const override;
  };

  using DisplayFunc = void (*)(double value, std::string& display);

  IParam();

  /** An enumeration: the value is the item index, always whole. */
  template <typename... Items>
  void InitEnum(const char* name, int defaultValue, int nEnums, const char* label, int flags,
                const char* group, Items... listItems)
  {
    static_assert(sizeof...(Items) == 0 || (std::is_convertible_v<Items, const char*> && ...));
    InitEnumWithTexts(name, defaultValue, nEnums, label, flags, group, {listItems...});
  }

  /** A continuous value in display units, clamped to its range; the step sets the shown decimals. */
  void InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                  const char* label = "", int flags = 0, const char* group = "",
                  const Shape& shape = ShapeLinear(), EParamUnit unit = kUnitCustom,
                  DisplayFunc displayFunc = nullptr);

  /** Sets the value, rounded to the step when stepped and clamped; non-finite values are ignored. */
  void Set(double value);
  void SetNormalized(double normalized);
  void SetToDefault() { Set(mDefault); }

  double Value() const { return mValue; }
  double GetNormalized() const { return ToNormalized(Value()); }
  double GetDefault(bool normalized = false) const { return normalized ? ToNormalized(mDefault) : mDefault; }

  double Constrain(double value) const;
  double ToNormalized(double value) const;
  double FromNormalized(double normalized) const;

  /** The value as the host and the editor show it: an item text, or a number with the step's decimals. */
  std::string GetDisplay(double value) const;
  std::string GetDisplay() const { return GetDisplay(Value()); }
  /** As GetDisplay, followed by a space and the label when there is one. */
  std::string GetDisplayWithLabel() const;
  /** Reads a value typed or sent as text: an item text, or a number optionally followed by the
   *  label. Anything else, and non-finite numbers, give no value. */
  std::optional<double> StringToValue(const char* text) const;

  EParamType Type() const { return mType; }
  const char* GetName() const { return mName.c_str(); }
  const char* GetLabel() const { return mLabel.c_str(); }
  const char* GetGroup() const { return mGroup.c_str(); }
  int GetFlags() const { return mFlags; }
  bool GetStepped() const { return mFlags & kFlagStepped; }
  bool GetCanAutomate() const { return !(mFlags & kFlagCannotAutomate); }
  EParamUnit Unit() const { return mUnit; }
  double GetMin() const { return mMin; }
  double GetMax() const { return mMax; }
  double GetRange() const { return mMax - mMin; }
  double GetStep() const { return mStep; }
  int GetDisplayPrecision() const { return mDisplayPrecision; }
  int NDisplayTexts() const { return static_cast<int>(mDisplayTexts.size()); }
  const char* GetDisplayText(int index) const;

private:
  void InitEnumWithTexts(const char* name, int defaultValue, int nEnums, const char* label, int flags,
                         const char* group, std::vector<const char*> texts);

  EParamType mType = kTypeNone;
  std::string mName, mLabel, mGroup;
  int mFlags = 0;
  EParamUnit mUnit = kUnitCustom;
  double mMin = 0., mMax = 1., mStep = 1., mDefault = 0.;
  int mDisplayPrecision = 0;
  std::unique_ptr<Shape> mShape;
  std::vector<std::string> mDisplayTexts;
  DisplayFunc mDisplayFunc = nullptr;
  RelaxedAtomic<double> mValue{0.};
};

} // namespace iplug
