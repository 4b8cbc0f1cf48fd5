#pragma once
// Weak reference to an engine object: reads null once the object has been destroyed (end of frame).
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Thrown by dereferencing a dead Ref; the hook guards log it and end only that call.
struct NullRefError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Assign(p); }
  Ref(T& p) { Assign(&p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Assign(static_cast<T*>(o.get()));
  }

  T* get() const { return ptr_ && detail::SlotAlive(slot_, gen_) ? ptr_ : nullptr; }
  T* operator->() const { return &Deref(); }
  T& operator*() const { return Deref(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

  // Identity: same slot and generation (two dead Refs to different objects stay different).
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return gen_; }

 private:
  void Assign(T* p) {
    ptr_ = p;
    if (p) {
      const Object* o = p;
      slot_ = o->instanceSlot();
      gen_ = o->instanceGeneration();
    }
  }
  T& Deref() const {
    T* p = get();
    if (!p) throw NullRefError("null reference");
    return *p;
  }
  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept {
    return std::hash<uint64_t>()((static_cast<uint64_t>(r.generation()) << 32) | r.slot());
  }
};
