#pragma once
// How editor work caused off the UI thread reaches it: parameter pushes made on the audio thread,
// and requests to bring a parameter's controls up to date. Writers never lock or allocate; the UI
// thread takes everything at its next tick.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace iplug {

class UIQueue
{
public:
  struct Push
  {
    int paramIdx;
    double normalizedValue;
  };

  explicit UIQueue(int nParams);

  /** A push of paramIdx to a normalised value. A later push of the same parameter replaces it. */
  void AddPush(int paramIdx, double normalizedValue);
  /** Drops a waiting push of paramIdx: the host has since set the parameter itself. */
  void CancelPush(int paramIdx);
  /** Asks for paramIdx's controls to show its value and for its editor hook to run. */
  void AddRefresh(int paramIdx);

  /** UI thread: the waiting pushes, in the order they were made. */
  std::vector<Push> TakePushes();
  /** UI thread: the parameters whose refresh was asked for, in index order. */
  std::vector<int> TakeRefreshes();

private:
  struct Slot
  {
    std::atomic<uint64_t> order{0}; // 0: no push waiting
    std::atomic<double> value{0.};
    std::atomic<bool> refresh{false};
  };

  int NSlots() const { return mNSlots; }

  int mNSlots;
  std::unique_ptr<Slot[]> mSlots;
  std::atomic<uint64_t> mNextOrder{1};
};

} // namespace iplug
