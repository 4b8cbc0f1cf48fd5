#pragma once
// A list of no-argument callbacks; Invoke calls a snapshot, so a listener may add or remove listeners.
#include <functional>
#include <utility>
#include <vector>

namespace engine::sdk {

class Listeners {
 public:
  int Add(std::function<void()> fn) {
    list_.emplace_back(++next_, std::move(fn));
    return next_;
  }
  void Remove(int id) { std::erase_if(list_, [id](const auto& e) { return e.first == id; }); }
  void Clear() { list_.clear(); }
  void Invoke() const;  // each call guarded: an exception is logged and ends only that listener
  int size() const { return static_cast<int>(list_.size()); }

 private:
  std::vector<std::pair<int, std::function<void()>>> list_;
  int next_ = 0;
};

}  // namespace engine::sdk
