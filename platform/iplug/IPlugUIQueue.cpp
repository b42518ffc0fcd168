/*
 * Keeps one slot per parameter, holding the latest notified value, an order stamp and a refresh
 * flag, all of them atomics. Writers overwrite a slot and stamp it with the next number. The UI
 * thread claims each stamped slot by resetting its stamp to zero, then sorts what it claimed by
 * stamp.
 */
#include "IPlugUIQueue.h"

#include <algorithm>

namespace iplug {

UIQueue::UIQueue(int nParams)
: mNSlots(nParams)
, mSlots(std::make_unique<Slot[]>(nParams))
{
}

void UIQueue::AddNotification(int paramIdx, double normalizedValue)
{
  if (paramIdx < 0 || paramIdx >= NSlots())
    return;
  Slot& slot = mSlots[paramIdx];
  slot.value.store(normalizedValue, std::memory_order_relaxed);
  // The stamp is stored with release after the value, so a reader that sees the new stamp also
  // sees its value. Stamps start at 1, so 0 never marks a waiting notification.
  slot.order.store(mNextOrder.fetch_add(1, std::memory_order_relaxed), std::memory_order_release);
}

void UIQueue::CancelNotification(int paramIdx)
{
  if (paramIdx >= 0 && paramIdx < NSlots())
    mSlots[paramIdx].order.store(0, std::memory_order_release);
}

void UIQueue::CancelAllNotifications()
{
  for (int i = 0; i < NSlots(); i++)
    CancelNotification(i);
}

void UIQueue::AddRefresh(int paramIdx)
{
  if (paramIdx >= 0 && paramIdx < NSlots())
    mSlots[paramIdx].refresh.store(true, std::memory_order_release);
}

std::vector<UIQueue::Notification> UIQueue::TakeNotifications()
{
  std::vector<std::pair<uint64_t, Notification>> taken;
  for (int i = 0; i < NSlots(); i++)
  {
    Slot& slot = mSlots[i];
    uint64_t order = slot.order.load(std::memory_order_acquire);
    while (order)
    {
      const double value = slot.value.load(std::memory_order_relaxed);
      // A writer that overtakes us between the two loads changes the order, and we read again.
      if (slot.order.compare_exchange_weak(order, 0, std::memory_order_acq_rel))
      {
        taken.push_back({order, {i, value}});
        break;
      }
    }
  }
  std::sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  std::vector<Notification> notifications;
  for (const auto& [order, notification] : taken)
    notifications.push_back(notification);
  return notifications;
}

std::vector<int> UIQueue::TakeRefreshes()
{
  std::vector<int> refreshes;
  for (int i = 0; i < NSlots(); i++)
    if (mSlots[i].refresh.exchange(false, std::memory_order_acq_rel))
      refreshes.push_back(i);
  return refreshes;
}

} // namespace iplug
