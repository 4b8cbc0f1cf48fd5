#pragma once
// Work handed to the main thread from any thread; run at the start of the next frame, in posting order.
#include <functional>

namespace engine {

struct MainThread {
  static void Post(std::function<void()> fn);  // thread-safe
  static void Drain();                          // frame loop, phase 0
  static void Clear();
};

}  // namespace engine
