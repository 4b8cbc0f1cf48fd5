#pragma once
// A UI event: listeners are called from a snapshot (a listener may add or remove listeners), each in a guard.
// A listener added with an owner is skipped once the owner is destroyed.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine::ui {

template <class... A>
class Event {
 public:
  int Add(std::function<void(A...)> fn) { return Push(Ref<Object>(), std::move(fn), false); }
  int Add(Object& owner, std::function<void(A...)> fn) { return Push(Ref<Object>(&owner), std::move(fn), true); }
  template <class C>
  int Add(C& owner, void (C::*method)(A...)) {
    C* self = &owner;
    return Push(Ref<Object>(static_cast<Object*>(&owner)), [self, method](A... a) { (self->*method)(a...); }, true);
  }
  void Remove(int id) { std::erase_if(list_, [id](const Entry& e) { return e.id == id; }); }
  void RemoveAllListeners() { list_.clear(); }
  int listenerCount() const { return int(list_.size()); }

  void Invoke(A... args) {
    std::vector<Entry> snapshot = list_;
    for (const Entry& e : snapshot) {
      if (e.owned && !e.owner) continue;
      Guard("UI event listener", [&] { e.fn(args...); });
    }
  }

 private:
  struct Entry {
    int id;
    Ref<Object> owner;
    bool owned;
    std::function<void(A...)> fn;
  };
  int Push(Ref<Object> owner, std::function<void(A...)> fn, bool owned) {
    list_.push_back({++next_, owner, owned, std::move(fn)});
    return next_;
  }
  std::vector<Entry> list_;
  int next_ = 0;
};

}  // namespace engine::ui

namespace engine {
using ui::Event;
}
