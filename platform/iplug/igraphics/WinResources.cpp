/*
 * Looks resources up in the module's embedded table by a linear scan, and hands back the
 * resource's data pointer as its loaded and locked form.
 */
#include "WinResources.h"

#include <cstring>

HRSRC FindResourceA(HMODULE module, const char* name, const char* type)
{
  if (!module || !name || !type)
    return nullptr;
  for (int i = 0; i < module->count; i++)
  {
    const iplug::igraphics::EmbeddedResource& res = module->resources[i];
    if (std::strcmp(name, res.name) == 0 && std::strcmp(type, res.type) == 0)
      return &res;
  }
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
  return resource ? resource->data : nullptr;
}

const void* LockResource(HGLOBAL resource)
{
  // The handle is already a plain pointer into the module's data, so it is returned unchanged.
  return resource;
}

DWORD SizeofResource(HMODULE, HRSRC resource)
{
  return resource ? static_cast<DWORD>(resource->size) : 0;
}
