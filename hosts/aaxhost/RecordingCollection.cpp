/*
 * Records the registration calls a module makes. Every operation, on the collection or on a
 * descriptor, goes through Call, which appends its text form to calls and looks for a result
 * configured in failures. The templated Call runs the accept lambda that stores the handed-over
 * data only on success, so a failed call leaves only its trace. Descriptors forward to their
 * collection, so one ordered log covers both kinds of object.
 */
#include "RecordingCollection.h"

namespace aaxhost {

AAX_Result RecordingCollection::Call(const std::string& operation, const std::string& argument)
{
  // Example: AddName("Wide") is logged as "AddName Wide", and AddComponent, which passes an empty
  // argument, is logged as "AddComponent".
  const std::string call = argument.empty() ? operation : operation + " " + argument;
  calls.push_back(call);
  // The exact "Operation argument" key wins over the bare operation key. For example,
  // failures["AddName"] fails every AddName call, while failures["AddName Wide"] fails only that
  // one.
  auto failure = failures.find(call);
  if (failure == failures.end())
    failure = failures.find(operation);
  return failure == failures.end() ? AAX_SUCCESS : failure->second;
}

AAX_IEffectDescriptor* RecordingCollection::NewDescriptor()
{
  if (Call("NewDescriptor") != AAX_SUCCESS)
    return nullptr;
  // The collection owns each descriptor through a unique_ptr, so the raw pointer handed out stays
  // valid for the collection's lifetime even when the vector grows.
  mDescriptors.push_back(std::make_unique<RecordingDescriptor>(*this));
  return mDescriptors.back().get();
}

AAX_Result RecordingCollection::AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor)
{
  return Call("AddEffect", effectID,
              [&] { effects.emplace_back(effectID, static_cast<RecordingDescriptor*>(descriptor)); });
}

AAX_Result RecordingCollection::SetManufacturerName(const char* name)
{
  return Call("SetManufacturerName", name, [&] { manufacturerName = name; });
}

AAX_Result RecordingCollection::AddPackageName(const char* name)
{
  return Call("AddPackageName", name, [&] { packageNames.emplace_back(name); });
}

AAX_Result RecordingCollection::SetPackageVersion(uint32_t version)
{
  // The version appears in the log in decimal, e.g. "SetPackageVersion 3".
  return Call("SetPackageVersion", std::to_string(version), [&] { packageVersion = version; });
}

const RecordingDescriptor* RecordingCollection::Effect(const std::string& effectID) const
{
  // If an ID was added twice, the first descriptor added under it is returned.
  for (const auto& [id, descriptor] : effects)
    if (id == effectID)
      return descriptor;
  return nullptr;
}

AAX_Result RecordingDescriptor::AddName(const char* name)
{
  return mCollection.Call("AddName", name, [&] { names.emplace_back(name); });
}

AAX_Result RecordingDescriptor::AddCategory(uint32_t category)
{
  return mCollection.Call("AddCategory", std::to_string(category), [&] { categories.push_back(category); });
}

AAX_Result RecordingDescriptor::AddComponent(const AAX_SAlgorithmComponent& component)
{
  return mCollection.Call("AddComponent", "", [&] { components.push_back(component); });
}

AAX_Result RecordingDescriptor::AddProcPtr(AAX_CProcPtr procPtr, AAX_EProcPtrID procID)
{
  return mCollection.Call("AddProcPtr", std::to_string(procID), [&] { procPtrs.emplace_back(procPtr, procID); });
}

} // namespace aaxhost
