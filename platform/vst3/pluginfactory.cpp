/*
 * registerClass stores each class's 8-bit info together with a UTF-16 copy made once, so the three
 * getClassInfo variants only copy out by index. createInstance looks the class up by ID, calls its
 * creation function, queries the new object for the requested interface and then drops the
 * creation reference. The factory deletes itself when release brings its count to zero.
 */
#include "pluginfactory.h"

#include "ustring.h"

#include <cstring>
#include <new>

namespace Steinberg {

// Nothing here sets this; the destructor clears it only when it still points at the factory being
// destroyed.
IPluginFactory* gPluginFactory = nullptr;

PFactoryInfo::PFactoryInfo(const char8* vendorText, const char8* urlText, const char8* emailText, int32 factoryFlags)
{
  copyString8(vendorText, vendor, kNameSize);
  copyString8(urlText, url, kURLSize);
  copyString8(emailText, email, kEmailSize);
  flags = factoryFlags;
}

PClassInfo2::PClassInfo2(const TUID classId, int32 classCardinality, const char8* categoryText, const char8* nameText,
                         int32 flags, const char8* subCategoriesText, const char8* vendorText,
                         const char8* versionText, const char8* sdkVersionText)
{
  std::memcpy(cid, classId, sizeof(TUID));
  cardinality = classCardinality;
  copyString8(categoryText, category, PClassInfo::kCategorySize);
  copyString8(nameText, name, PClassInfo::kNameSize);
  classFlags = static_cast<uint32>(flags);
  copyString8(subCategoriesText, subCategories, kSubCategoriesSize);
  copyString8(vendorText, vendor, kVendorSize);
  copyString8(versionText, version, kVersionSize);
  copyString8(sdkVersionText, sdkVersion, kVersionSize);
}

void PClassInfoW::fromAscii(const PClassInfo2& ci2)
{
  std::memcpy(cid, ci2.cid, sizeof(TUID));
  cardinality = ci2.cardinality;
  std::memcpy(category, ci2.category, sizeof category);
  toString16(ci2.name, name, PClassInfo::kNameSize);
  classFlags = ci2.classFlags;
  std::memcpy(subCategories, ci2.subCategories, sizeof subCategories);
  toString16(ci2.vendor, vendor, PClassInfo2::kVendorSize);
  toString16(ci2.version, version, PClassInfo2::kVersionSize);
  toString16(ci2.sdkVersion, sdkVersion, PClassInfo2::kVersionSize);
}

CPluginFactory::CPluginFactory(const PFactoryInfo& info)
: mFactoryInfo(info)
{
}

CPluginFactory::~CPluginFactory()
{
  if (gPluginFactory == this)
    gPluginFactory = nullptr;
}

bool CPluginFactory::registerClass(const PClassInfo2* info, CreateFunc createFunc, void* context)
{
  if (!info || !createFunc)
    return false;
  // The entry keeps its own copy of *info, so the caller's struct need not outlive the call;
  // info16 starts empty and is filled on the next line.
  ClassEntry entry{*info, {}, createFunc, context};
  entry.info16.fromAscii(*info);
  // bad_alloc becomes a false return, so no exception leaves registerClass.
  try
  {
    mClasses.push_back(entry);
  }
  catch (const std::bad_alloc&)
  {
    return false;
  }
  return true;
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  // All four IDs get the same IPluginFactory3 pointer, which serves for the base interfaces
  // because each one extends the last.
  if (iidEqual(iid, FUnknown::iid.data()) || iidEqual(iid, IPluginFactory::iid.data()) ||
      iidEqual(iid, IPluginFactory2::iid.data()) || iidEqual(iid, IPluginFactory3::iid.data()))
  {
    // The caller owns the reference added here and gives it back with release.
    addRef();
    *obj = static_cast<IPluginFactory3*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef()
{
  return ++mRefCount;
}

uint32 PLUGIN_API CPluginFactory::release()
{
  // The decremented value is kept in a local because mRefCount can no longer be read after delete
  // this.
  const uint32 count = --mRefCount;
  if (count == 0)
    delete this;
  return count;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
  if (!info)
    return kInvalidArgument;
  *info = mFactoryInfo;
  return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
  return static_cast<int32>(mClasses.size());
}

const CPluginFactory::ClassEntry* CPluginFactory::entry(int32 index) const
{
  // A negative or too-large index gives null, which the getClassInfo variants report as
  // kInvalidArgument.
  return index >= 0 && index < static_cast<int32>(mClasses.size()) ? &mClasses[index] : nullptr;
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
  const ClassEntry* e = entry(index);
  if (!info || !e)
    return kInvalidArgument;
  // PClassInfo's fields are the leading fields of info8, copied one by one.
  std::memcpy(info->cid, e->info8.cid, sizeof(TUID));
  info->cardinality = e->info8.cardinality;
  std::memcpy(info->category, e->info8.category, sizeof info->category);
  std::memcpy(info->name, e->info8.name, sizeof info->name);
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
  const ClassEntry* e = entry(index);
  if (!info || !e)
    return kInvalidArgument;
  *info = e->info8;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
  const ClassEntry* e = entry(index);
  if (!info || !e)
    return kInvalidArgument;
  *info = e->info16;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  *obj = nullptr;
  // obj has already been nulled, so every failure below leaves the caller holding null.
  if (!cid || !iid)
    return kInvalidArgument;

  for (const ClassEntry& e : mClasses)
  {
    if (!iidEqual(cid, e.info8.cid))
      continue;
    // The function receives the context that was registered with its class.
    FUnknown* instance = e.createFunc(e.context);
    if (!instance)
      return kOutOfMemory;
    const tresult result = instance->queryInterface(iid, obj);
    // The creation reference is dropped whatever the query returns; on success the caller keeps
    // the reference that queryInterface added.
    instance->release();
    // Any failed query, whatever its code, is reported as kNoInterface.
    return result == kResultOk ? kResultOk : kNoInterface;
  }
  // No registered class has this ID.
  return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown*)
{
  // The context is ignored.
  return kNotImplemented;
}

} // namespace Steinberg
