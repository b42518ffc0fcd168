#pragma once
// WDL's list of pointers: the list never owns its items unless asked to delete them.

#include <cstddef>
#include <vector>

template <typename T>
class WDL_PtrList
{
public:
  WDL_PtrList() = default;
  WDL_PtrList(const WDL_PtrList&) = delete;
  WDL_PtrList& operator=(const WDL_PtrList&) = delete;

  T* Add(T* item)
  {
    mItems.push_back(item);
    return item;
  }
  /** The item at index, or null outside the list. */
  T* Get(int index) const
  {
    return index >= 0 && index < GetSize() ? mItems[static_cast<std::size_t>(index)] : nullptr;
  }
  int GetSize() const { return static_cast<int>(mItems.size()); }

  /** Removes every item, deleting each when wantDelete is set. */
  void Empty(bool wantDelete = false)
  {
    if (wantDelete)
      for (T* item : mItems)
        delete item;
    mItems.clear();
  }

private:
  std::vector<T*> mItems;
};

/** A list that deletes its items when it goes. */
template <typename T>
class WDL_PtrList_DeleteOnDestroy : public WDL_PtrList<T>
{
public:
  ~WDL_PtrList_DeleteOnDestroy() { this->Empty(true); }
};
