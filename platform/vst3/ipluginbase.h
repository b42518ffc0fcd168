/*
 * The declarations in this file fix the binary contract between a module and its host. The factory
 * interfaces form a chain, each appending virtual methods to the one before, so one object can
 * answer for all three. Their methods fill structs that the caller supplies, and the
 * static_asserts at the end pin those structs' sizes and offsets to the layout hosts expect.
 */
#pragma once
// What a module offers its host: the plug-in base every component derives from, and the factory
// with its class descriptions.

#include "funknown.h"

#include <cstddef>

namespace Steinberg {

// IComponent and IEditController both derive from this, so initialize and terminate sit in their
// vtables right after FUnknown's three slots and ahead of their own methods.
class IPluginBase : public FUnknown
{
public:
  virtual tresult PLUGIN_API initialize(FUnknown* context) = 0;
  virtual tresult PLUGIN_API terminate() = 0;

  static constexpr UID iid = InlineUID(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
};

struct PFactoryInfo
{
  // Bit values, ORed together into the flags field.
  enum FactoryFlags { kNoFlags = 0, kClassesDiscardable = 1, kComponentNonDiscardable = 8, kUnicode = 16 };
  // 64 + 256 + 128 text bytes plus the 4-byte flags give the 452 bytes asserted below.
  static constexpr int kNameSize = 64, kURLSize = 256, kEmailSize = 128;

  char8 vendor[kNameSize];
  char8 url[kURLSize];
  char8 email[kEmailSize];
  int32 flags;

  PFactoryInfo(const char8* vendor, const char8* url, const char8* email, int32 flags);
  PFactoryInfo() = default;
};

struct PClassInfo
{
  // The largest int32, 2147483647, stored in cardinality.
  static constexpr int32 kManyInstances = 0x7FFFFFFF;
  static constexpr int kCategorySize = 32, kNameSize = 64;

  TUID cid;
  int32 cardinality;
  char8 category[kCategorySize];
  char8 name[kNameSize];
};

// The first four fields repeat PClassInfo's exactly: 16 + 4 + 32 + 64 = 116, which is where the
// assert below places classFlags. The remaining 4 + 128 + 64 + 64 + 64 bytes bring the total to
// 440.
struct PClassInfo2
{
  static constexpr int kSubCategoriesSize = 128, kVendorSize = 64, kVersionSize = 64;

  TUID cid;
  int32 cardinality;
  char8 category[PClassInfo::kCategorySize];
  char8 name[PClassInfo::kNameSize];
  uint32 classFlags;
  char8 subCategories[kSubCategoriesSize];
  char8 vendor[kVendorSize];
  char8 version[kVersionSize];
  char8 sdkVersion[kVersionSize];

  /** Null texts leave their fields empty. */
  PClassInfo2(const TUID cid, int32 cardinality, const char8* category, const char8* name, int32 classFlags,
              const char8* subCategories, const char8* vendor, const char8* version, const char8* sdkVersion);
  PClassInfo2() = default;
};

/** PClassInfo2 with the names in UTF-16; category and sub-categories stay 8-bit. */
struct PClassInfoW
{
  TUID cid;
  int32 cardinality;
  char8 category[PClassInfo::kCategorySize];
  // char16 doubles these arrays to 128 bytes each. The offsets run 180 to classFlags, 184 to
  // subCategories, 312 to vendor and 440 to version, putting sdkVersion at 568 and the total at
  // 696, as asserted.
  char16 name[PClassInfo::kNameSize];
  uint32 classFlags;
  char8 subCategories[PClassInfo2::kSubCategoriesSize];
  char16 vendor[PClassInfo2::kVendorSize];
  char16 version[PClassInfo2::kVersionSize];
  char16 sdkVersion[PClassInfo2::kVersionSize];

  // Copies the ID, cardinality and 8-bit fields byte for byte and converts the four texts to
  // UTF-16.
  void fromAscii(const PClassInfo2& ci2);
};

enum ComponentFlags { kDistributable = 1, kSimpleModeSupported = 2 };

class IPluginFactory : public FUnknown
{
public:
  virtual tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) = 0;
  virtual int32 PLUGIN_API countClasses() = 0;
  virtual tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) = 0;
  virtual tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) = 0;

  static constexpr UID iid = InlineUID(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
};

// Because IPluginFactory's methods come first in this vtable, a pointer to this interface also
// works as an IPluginFactory.
class IPluginFactory2 : public IPluginFactory
{
public:
  virtual tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) = 0;

  static constexpr UID iid = InlineUID(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
};

// The same holds one level further, so an IPluginFactory3 pointer can be handed out for any of the
// three factory IDs.
class IPluginFactory3 : public IPluginFactory2
{
public:
  virtual tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
  virtual tresult PLUGIN_API setHostContext(FUnknown* context) = 0;

  static constexpr UID iid = InlineUID(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
};

} // namespace Steinberg

/** The one export every host looks for. */
extern "C" SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory();

static_assert(sizeof(Steinberg::PFactoryInfo) == 452);
static_assert(sizeof(Steinberg::PClassInfo) == 116);
static_assert(sizeof(Steinberg::PClassInfo2) == 440 && offsetof(Steinberg::PClassInfo2, classFlags) == 116);
static_assert(sizeof(Steinberg::PClassInfoW) == 696 && offsetof(Steinberg::PClassInfoW, sdkVersion) == 568);
