#pragma once
// How work caused off the UI thread reaches it: host notifications of edits made on the audio
// thread, and requests to bring a parameter's controls up to date. Writers never lock or allocate;
// the UI thread takes everything at its next tick.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace iplug {

class UIQueue
{
public:
  struct Notification
  {
    int paramIdx;
    double normalizedValue;
  };

  explicit UIQueue(int nParams);

  /** The host is to be told that paramIdx took a normalised value. A later notification of the
   *  same parameter replaces it. */
  void AddNotification(int paramIdx, double normalizedValue);
  /** Drops a waiting notification of paramIdx: the host has since set the parameter itself. */
  void CancelNotification(int paramIdx);
  void CancelAllNotifications();
  /** Asks for paramIdx's controls to show its value and for its editor hook to run. */
  void AddRefresh(int paramIdx);

  /** UI thread: the waiting notifications, in the order they were made. */
  std::vector<Notification> TakeNotifications();
  /** UI thread: the parameters whose refresh was asked for, in index order. */
  std::vector<int> TakeRefreshes();

private:
  struct Slot
  {
    std::atomic<uint64_t> order{0}; // 0: no notification waiting
    std::atomic<double> value{0.};
    std::atomic<bool> refresh{false};
  };

  int NSlots() const { return mNSlots; }

  int mNSlots;
  std::unique_ptr<Slot[]> mSlots;
  std::atomic<uint64_t> mNextOrder{1};
};

} // namespace iplug
