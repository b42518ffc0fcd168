#pragma once
// What the library hands an effect description: the collection of effects being registered and
// the descriptor of one effect. The host's side implements both.

#include "AAX.h"
#include "AAX_SIPlugSetupInfo.h"

/** A procedure through which the host makes one of an effect's objects; the kind says which. */
using AAX_CProcPtr = void (*)();

enum AAX_EProcPtrID : int32_t
{
  AAX_eProcPtrID_Create_EffectParameters = 0, // AAX_IEffectParameters* (*)()
  AAX_eProcPtrID_Create_EffectGUI = 1,        // AAX_IEffectGUI* (*)()
};

/** One effect: its names, categories, algorithm components and creation procedures. */
class AAX_IEffectDescriptor
{
public:
  /** A display name; the first is the full name, later ones shorter forms. */
  virtual AAX_Result AddName(const char* name) = 0;
  virtual AAX_Result AddCategory(uint32_t category) = 0;
  virtual AAX_Result AddComponent(const AAX_SAlgorithmComponent& component) = 0;
  virtual AAX_Result AddProcPtr(AAX_CProcPtr procPtr, AAX_EProcPtrID procID) = 0;

protected:
  virtual ~AAX_IEffectDescriptor() = default;
};

/** The module's effects and its package information. */
class AAX_ICollection
{
public:
  /** A new descriptor, owned by the collection; null when it cannot make one. */
  virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
  virtual AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) = 0;
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  virtual AAX_Result AddPackageName(const char* name) = 0;
  virtual AAX_Result SetPackageVersion(uint32_t version) = 0;

protected:
  virtual ~AAX_ICollection() = default;
};
