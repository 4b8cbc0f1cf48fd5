#pragma once
// Threads the SDK stand-ins use to deliver what a phone's SDK would deliver from its own threads.
// Finished workers are reaped as new ones start; JoinAll waits for the rest (quit, tests).
#include <functional>

namespace engine::sdk {

struct Workers {
  static void Run(std::function<void()> fn);  // exceptions are logged and end only that worker
  static void JoinAll();                      // from any thread but a worker
  static int running();
  // Main thread: makes the frame in which quit is requested join every worker in its last phase.
  static void JoinAtQuit();
};

}  // namespace engine::sdk
