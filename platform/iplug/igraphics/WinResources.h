#pragma once
// The four Windows resource functions, for systems other than Windows: they search the table that
// iplug_embed_resources compiles into a module there, so IGraphicsWin's look-up is the same code
// on every system.

#include <cstddef>
#include <cstdint>

namespace iplug::igraphics {

/** One file embedded in a module, as a resource script names it. */
struct EmbeddedResource
{
  const char* name;
  const char* type;
  const unsigned char* data;
  std::size_t size;
};

} // namespace iplug::igraphics

/** What a module handle leads to: the module's resources. */
struct HINSTANCE__
{
  const iplug::igraphics::EmbeddedResource* resources;
  int count;
};

typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef const iplug::igraphics::EmbeddedResource* HRSRC;
typedef const void* HGLOBAL;
typedef std::uint32_t DWORD;

/** The resource of that name and type (both compared exactly); null when there is none. */
HRSRC FindResourceA(HMODULE module, const char* name, const char* type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL resource);
DWORD SizeofResource(HMODULE module, HRSRC resource);
