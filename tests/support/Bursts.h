#pragma once
// Threads that change a plug-in's parameters in bursts, all released at once; between bursts they
// stand still, so that a test can check what a burst left.

#include <barrier>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>
#include <vector>

/** The number of bursts: inCI, or QUENVARA_BURSTS for a long run by hand. */
inline int BurstCount(int inCI)
{
  const char* text = std::getenv("QUENVARA_BURSTS");
  return text ? std::atoi(text) : inCI;
}

inline int Between(std::mt19937& random, int min, int max)
{
  return std::uniform_int_distribution<int>(min, max)(random);
}

/** A thread for each burst function, each with a random generator of its own; all released at
 *  once for a burst, and waited for together. */
class Bursts
{
public:
  using Burst = std::function<void(std::mt19937&)>;

  explicit Bursts(std::vector<Burst> bursts)
  : mStart(static_cast<std::ptrdiff_t>(bursts.size()) + 1)
  , mEnd(static_cast<std::ptrdiff_t>(bursts.size()) + 1)
  {
    unsigned seed = 1;
    for (Burst& burst : bursts)
      mThreads.emplace_back([this, burst = std::move(burst), seed = seed++] {
        std::mt19937 random(seed);
        while (true)
        {
          mStart.arrive_and_wait();
          if (mStopping)
            return;
          burst(random);
          mEnd.arrive_and_wait();
        }
      });
  }

  ~Bursts()
  {
    mStopping = true;
    mStart.arrive_and_wait();
    for (std::thread& t : mThreads)
      t.join();
  }

  /** One burst; returns when every thread has finished its own. */
  void Run()
  {
    mStart.arrive_and_wait();
    mEnd.arrive_and_wait();
  }

private:
  std::barrier<> mStart, mEnd;
  bool mStopping = false;
  std::vector<std::thread> mThreads;
};
