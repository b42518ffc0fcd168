#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

/** The last value one thread stored, read whole by another thread. The writer never waits: it
 *  makes the sequence count odd, stores the words, and makes it even again. A reader that finds
 *  the count odd or changed across its read has overlapped a store and reads again. */
template <typename T>
class LatestValue
{
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(std::uint32_t) == 0);
  static constexpr int kWords = sizeof(T) / sizeof(std::uint32_t);

public:
  void Store(const T& value)
  {
    std::uint32_t words[kWords];
    std::memcpy(words, &value, sizeof words);
    const unsigned sequence = mSequence.load(std::memory_order_relaxed);
    mSequence.store(sequence + 1, std::memory_order_relaxed);
    // Release stores keep the odd count ahead of every word.
    for (int i = 0; i < kWords; i++)
      mWords[i].store(words[i], std::memory_order_release);
    mSequence.store(sequence + 2, std::memory_order_release);
  }

  T Load() const
  {
    std::uint32_t words[kWords];
    for (;;)
    {
      const unsigned before = mSequence.load(std::memory_order_acquire);
      // Acquire loads keep the second look at the count behind every word.
      for (int i = 0; i < kWords; i++)
        words[i] = mWords[i].load(std::memory_order_acquire);
      if (before % 2 == 0 && mSequence.load(std::memory_order_relaxed) == before)
        break;
    }
    T value;
    std::memcpy(&value, words, sizeof value);
    return value;
  }

private:
  std::atomic<unsigned> mSequence = 0;
  std::atomic<std::uint32_t> mWords[kWords] = {};
};
