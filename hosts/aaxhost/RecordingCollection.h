#pragma once
// The host's side of registration: a collection and its descriptors that record every call, in
// order, and answer each with a result the test chooses.

#include "aax/AAX_ICollection.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace aaxhost {

class RecordingCollection;

class RecordingDescriptor : public AAX_IEffectDescriptor
{
public:
  explicit RecordingDescriptor(RecordingCollection& collection) : mCollection(collection) {}

  AAX_Result AddName(const char* name) override;
  AAX_Result AddCategory(uint32_t category) override;
  AAX_Result AddComponent(const AAX_SAlgorithmComponent& component) override;
  AAX_Result AddProcPtr(AAX_CProcPtr procPtr, AAX_EProcPtrID procID) override;

  /** The procedure registered under that kind, cast to what it makes; null when there is none. */
  template <typename Made>
  Made* (*ProcPtr(AAX_EProcPtrID procID) const)()
  {
    for (const auto& [procPtr, id] : procPtrs)
      if (id == procID)
        return reinterpret_cast<Made* (*)()>(procPtr);
    return nullptr;
  }

  // What was accepted, in order.
  std::vector<std::string> names;
  std::vector<uint32_t> categories;
  std::vector<AAX_SAlgorithmComponent> components;
  std::vector<std::pair<AAX_CProcPtr, AAX_EProcPtrID>> procPtrs;

private:
  RecordingCollection& mCollection;
};

class RecordingCollection : public AAX_ICollection
{
public:
  AAX_IEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetPackageVersion(uint32_t version) override;

  /** Every call on the collection and its descriptors, as "Operation" or "Operation argument". */
  std::vector<std::string> calls;
  /** Results to answer with instead of success, by "Operation argument" or, failing that, by
   *  "Operation". A failing NewDescriptor gives null; a failed call records nothing but the call. */
  std::map<std::string, AAX_Result> failures;

  std::vector<std::string> packageNames;
  std::vector<std::pair<std::string, RecordingDescriptor*>> effects;
  std::optional<std::string> manufacturerName;
  std::optional<uint32_t> packageVersion;

  /** The descriptor added under the effect ID, or null. */
  const RecordingDescriptor* Effect(const std::string& effectID) const;

private:
  friend class RecordingDescriptor;
  /** Records the call and gives its result; on success accept keeps what the call hands over. */
  AAX_Result Call(const std::string& operation, const std::string& argument = "");
  template <typename Accept>
  AAX_Result Call(const std::string& operation, const std::string& argument, Accept accept)
  {
    const AAX_Result result = Call(operation, argument);
    if (result == AAX_SUCCESS)
      accept();
    return result;
  }

  std::vector<std::unique_ptr<RecordingDescriptor>> mDescriptors;
};

} // namespace aaxhost
