/*
 * Wraps a VST2 effect record created by an entry point. The constructor calls the entry point with
 * Host::callback, checks the record and its magic, stores the Host in resvd1 only after the entry
 * point returns, then sends effOpen. start sends sample rate, block size and mains-on in that
 * order. close clears mEffect, so the destructor turns mains off and closes only a record that is
 * still open.
 */
#include "Instance.h"

#include <stdexcept>

namespace vst2host {

Instance::Instance(EntryFunc entry, Host& host)
: mEffect(entry(Host::callback))
{
  // Throwing here means the destructor never runs for a rejected record.
  if (!mEffect)
    throw std::runtime_error("the entry point created no instance");
  if (mEffect->magic != kEffectMagic)
    throw std::runtime_error("not a VST2 effect record");
  mEffect->resvd1 = reinterpret_cast<VstIntPtr>(&host);
  dispatch(effOpen);
}

Instance::~Instance()
{
  if (mEffect)
  {
    dispatch(effMainsChanged, 0, 0);
    close();
  }
}

VstIntPtr Instance::dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

std::string Instance::text(VstInt32 opcode, VstInt32 index)
{
  char buffer[256] = {};
  // The buffer is zero-filled, so an opcode that writes nothing yields an empty string.
  dispatch(opcode, index, 0, buffer);
  return buffer;
}

void Instance::start(float sampleRate, int blockSize)
{
  dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
  dispatch(effSetBlockSize, 0, blockSize);
  dispatch(effMainsChanged, 0, 1);
}

void Instance::close()
{
  dispatch(effClose);
  mEffect = nullptr;
}

} // namespace vst2host
