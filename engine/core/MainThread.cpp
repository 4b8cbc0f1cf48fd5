/*
 * Passes callbacks from any thread to the frame loop through one queue under a mutex.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/core/Guard.h"

namespace engine {

namespace {
std::mutex mutex;
std::vector<std::function<void()>> queue;
}  // namespace

void MainThread::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex);
  queue.push_back(std::move(fn));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex);
    // Takes the whole queue so callbacks run unlocked: a Post from inside one does not deadlock
    // and waits for the next Drain.
    batch.swap(queue);
  }
  for (auto& fn : batch)
    if (fn) Guard("main-thread callback", fn);
}

void MainThread::Clear() {
  std::lock_guard lock(mutex);
  queue.clear();
}

}  // namespace engine
