#pragma once
// A value whose every change of value calls Notify (a change count's bump); reads as the plain value.
// Copying one makes no change; assigning one is a write of its value.
template <class T, void (*Notify)()>
class Noticed {
 public:
  Noticed() = default;
  Noticed(T v) : v_(v) {}
  Noticed(const Noticed& o) : v_(o.v_) {}
  Noticed& operator=(const Noticed& o) { return *this = o.v_; }
  Noticed& operator=(T v) {
    if (v != v_) {
      v_ = v;
      Notify();
    }
    return *this;
  }
  operator T() const { return v_; }

 private:
  T v_{};
};
