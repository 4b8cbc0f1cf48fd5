#pragma once
// Engine-internal: the running sequences, their waits and the phase entry points of the frame loop.
#include <coroutine>
#include <cstdint>

#include "engine/core/Sequence.h"

namespace engine {
class Component;
namespace detail {

struct SequenceRunner {
  static SequenceHandle Start(Component& owner, Sequence seq);
  static void Stop(uint64_t id);
  static bool IsRunning(uint64_t id);
  static void StopOwnedBy(Component& c);
  static bool Suspend(SequenceTask& task, std::coroutine_handle<> leaf, WaitRequest req);
  static void RunPhase();        // phase 5
  static void RunEndOfFrame();   // phase 12
  static void RunFixedStep();    // after each step's FixedUpdate pass
  static void Clear();
  static size_t runningCount();

 private:
  static void Resume(SequenceTask& t);
  static void Finish(uint64_t id);
};

}  // namespace detail
}  // namespace engine
