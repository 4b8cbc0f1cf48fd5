#pragma once
// A flag (or a counter) that keeps, for its kind, how many live ones are set (non-zero). A board-wide
// "is any set?" or "clear them all" can then skip its scan when none is; the scan stays the authority
// whenever one is.
#include <cstdint>

template <class Kind, class T = bool>
class CountedFlag {
 public:
  CountedFlag() = default;
  CountedFlag(T v) : v_(v) {
    Add(v_);
    if (v_ != T{}) ++changes_;
  }
  CountedFlag(const CountedFlag& o) : CountedFlag(o.v_) {}
  ~CountedFlag() {
    Drop(v_);
    if (v_ != T{}) ++changes_;
  }
  CountedFlag& operator=(const CountedFlag& o) { return *this = o.v_; }
  CountedFlag& operator=(T v) {
    if (v != v_) ++changes_;
    Drop(v_);
    v_ = v;
    Add(v_);
    return *this;
  }
  CountedFlag& operator++() { return *this = static_cast<T>(v_ + 1); }
  CountedFlag& operator--() { return *this = static_cast<T>(v_ - 1); }
  operator T() const { return v_; }

  // How many live flags of this kind are set.
  static int64_t Set() { return set_; }
  // How often a flag of this kind was set, cleared or changed, or a set one made or gone; never goes down.
  static uint64_t Changes() { return changes_; }

 private:
  static void Add(T v) {
    if (v != T{}) ++set_;
  }
  static void Drop(T v) {
    if (v != T{}) --set_;
  }
  T v_{};
  static inline int64_t set_ = 0;
  static inline uint64_t changes_ = 0;
};
