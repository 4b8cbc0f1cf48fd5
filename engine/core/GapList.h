#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Objects in creation order, each keeping its own place in the list. Removing one leaves a null instead of a
// search and erase (a scene teardown removes thousands); the list closes up when next read, or on an add once
// the nulls outnumber the live entries, so a list nothing reads (headless) does not grow without end.
template <class T>
class GapList {
 public:
  using Place = size_t T::*;

  void Add(T* p, Place place) {
    if (holes_ > list_.size() / 2) Compact(place);
    p->*place = list_.size();
    list_.push_back(p);
  }
  void Remove(T* p, Place place) {
    const size_t i = p->*place;
    if (i < list_.size() && list_[i] == p) {
      list_[i] = nullptr;
      ++holes_;
    }
  }
  const std::vector<T*>& Live(Place place) {
    if (holes_) Compact(place);
    return list_;
  }

 private:
  void Compact(Place place) {
    size_t w = 0;
    for (T* p : list_)
      if (p) {
        p->*place = w;
        list_[w++] = p;
      }
    list_.resize(w);
    holes_ = 0;
  }

  std::vector<T*> list_;
  size_t holes_ = 0;
};

}  // namespace engine
