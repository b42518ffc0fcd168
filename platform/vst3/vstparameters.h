#pragma once
// The edit controller's parameter objects: each holds its host information and its normalised value
// and converts between normalised values, plain values and text.

#include "ivsteditcontroller.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Steinberg::Vst {

/** A plain parameter: continuous over 0 … 1, or stepCount + 1 whole steps; a toggle shows On or Off. */
class Parameter
{
public:
  explicit Parameter(const ParameterInfo& info);
  virtual ~Parameter() = default;

  const ParameterInfo& getInfo() const { return info; }

  /** Takes a value clamped to 0 … 1; a non-finite one changes nothing. True when the value changed. */
  virtual bool setNormalized(ParamValue normalized);
  virtual ParamValue getNormalized() const { return valueNormalized.load(std::memory_order_relaxed); }

  virtual void toString(ParamValue normalized, String128 string) const;
  /** False, leaving normalized alone, when the text names no value. */
  virtual bool fromString(const TChar* string, ParamValue& normalized) const;
  virtual ParamValue toPlain(ParamValue normalized) const;
  virtual ParamValue toNormalized(ParamValue plain) const;

protected:
  ParameterInfo info;
  std::atomic<ParamValue> valueNormalized;
};

/** A list of named items; the plain value is the item index. */
class StringListParameter : public Parameter
{
public:
  StringListParameter(const ParameterInfo& info, std::vector<std::string> items);

  void toString(ParamValue normalized, String128 string) const override;
  bool fromString(const TChar* string, ParamValue& normalized) const override;

private:
  std::vector<std::string> mItems;
};

/** The parameter objects of a controller, in the order a host lists them. */
class ParameterContainer
{
public:
  Parameter* addParameter(std::unique_ptr<Parameter> parameter);
  Parameter* getParameter(ParamID id) const;
  Parameter* getParameterByIndex(int32 index) const;
  int32 getParameterCount() const { return static_cast<int32>(mParameters.size()); }

private:
  std::vector<std::unique_ptr<Parameter>> mParameters;
};

} // namespace Steinberg::Vst
