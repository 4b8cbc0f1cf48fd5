#pragma once
// A count of running blocking effects: starters add one, the effect's end takes one. It never goes
// below 0; an unmatched end is logged and ignored so one stray call cannot make the board wait forever
// (or never wait) afterwards.
#include <string>
#include <string_view>

class EffectCounter {
 public:
  explicit EffectCounter(std::string_view name) : name_(name) {}
  EffectCounter(const EffectCounter&) = delete;
  EffectCounter& operator=(const EffectCounter&) = delete;

  operator int() const { return value_; }
  int value() const { return value_; }
  EffectCounter& operator++() { ++value_; return *this; }
  EffectCounter& operator--() { Lower(1); return *this; }
  int operator++(int) { int v = value_; ++value_; return v; }
  int operator--(int) { int v = value_; Lower(1); return v; }
  EffectCounter& operator+=(int n) { n < 0 ? Lower(-n) : void(value_ += n); return *this; }
  EffectCounter& operator-=(int n) { n < 0 ? void(value_ -= n) : Lower(n); return *this; }
  EffectCounter& operator=(int v);

 private:
  void Lower(int n);
  std::string name_;
  int value_ = 0;
};
