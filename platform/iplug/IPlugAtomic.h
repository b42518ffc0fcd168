#pragma once
// A value that one thread writes while others read it. Loads and stores are relaxed: on x86-64 they
// compile to plain moves, so the audio path pays nothing, yet no read is ever torn or a data race.

#include <atomic>

namespace iplug {

template <typename T>
class RelaxedAtomic
{
public:
  constexpr RelaxedAtomic(T value = T()) noexcept : mValue(value) {}
  RelaxedAtomic(const RelaxedAtomic& other) noexcept : mValue(other.Load()) {}
  RelaxedAtomic& operator=(const RelaxedAtomic& other) noexcept { Store(other.Load()); return *this; }
  RelaxedAtomic& operator=(T value) noexcept { Store(value); return *this; }
  operator T() const noexcept { return Load(); }

  T Load() const noexcept { return mValue.load(std::memory_order_relaxed); }
  void Store(T value) noexcept { mValue.store(value, std::memory_order_relaxed); }

private:
  static_assert(std::atomic<T>::is_always_lock_free);
  std::atomic<T> mValue;
};

} // namespace iplug
