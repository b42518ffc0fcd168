#pragma once
// One plug-in instance, driven only through its effect record: created through an entry point,
// opened, and closed when it goes.

#include "Host.h"
#include "Module.h"

#include "vst2/aeffectx.h"

#include <string>

namespace vst2host {

class Instance
{
public:
  /** Calls the entry point and sends effOpen; throws std::runtime_error when the entry point gives
   *  no record or a record without the magic. */
  Instance(EntryFunc entry, Host& host);
  /** Switches the instance off and closes it, as hosts do, unless it has been closed. */
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  AEffect* effect() const { return mEffect; }
  VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.f);
  /** What a text opcode writes into a zero-filled buffer of 256 bytes. */
  std::string text(VstInt32 opcode, VstInt32 index = 0);
  void setParameter(VstInt32 index, float value) { mEffect->setParameter(mEffect, index, value); }
  float getParameter(VstInt32 index) { return mEffect->getParameter(mEffect, index); }
  /** Sample rate and block size, then switched on: what a host does before its first block. */
  void start(float sampleRate, int blockSize);
  void process(float** inputs, float** outputs, int nFrames) { mEffect->processReplacing(mEffect, inputs, outputs, nFrames); }
  void process(double** inputs, double** outputs, int nFrames)
  {
    mEffect->processDoubleReplacing(mEffect, inputs, outputs, nFrames);
  }
  /** The UI thread's idle call. */
  void idle() { dispatch(effEditIdle); }
  void close();

private:
  AEffect* mEffect = nullptr;
};

} // namespace vst2host
