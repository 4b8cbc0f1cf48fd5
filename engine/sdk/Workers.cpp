/*
 * Runs functions on their own threads and keeps each thread in a pool until it is joined. Run()
 * first collects the workers that have finished, then starts the new one; JoinAll() waits for the
 * rest, and JoinAtQuit() arranges that wait for when the app quits.
 */
#include "engine/sdk/Workers.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Guard.h"
#include "engine/io/Log.h"

namespace engine::sdk {

namespace {

struct Worker {
  std::thread thread;
  std::atomic<bool> done{false};
};

struct Pool {
  std::mutex mutex;
  std::list<std::unique_ptr<Worker>> workers;
  ~Pool() { JoinAllOf(*this); }  // last resort at exit: a joinable std::thread would abort the process
  static void JoinAllOf(Pool& p) {
    for (;;) {
      // Joining happens outside the mutex, because a worker still running may call Run(), which
      // needs it. The loop then repeats to pick up workers added meanwhile.
      std::list<std::unique_ptr<Worker>> taken;
      {
        std::lock_guard lock(p.mutex);
        taken.swap(p.workers);
      }
      if (taken.empty()) return;
      for (auto& w : taken)
        if (w->thread.joinable() && w->thread.get_id() != std::this_thread::get_id()) w->thread.join();
    }
  }
};

Pool& P() {
  static Pool p;
  return p;
}

thread_local bool tIsWorker = false;

}  // namespace

void Workers::Run(std::function<void()> fn) {
  auto& p = P();
  std::list<std::unique_ptr<Worker>> finished;
  std::lock_guard lock(p.mutex);
  for (auto it = p.workers.begin(); it != p.workers.end();) {
    if ((*it)->done.load()) {
      // `it++` steps on before the node moves to the other list; afterwards the iterator would
      // walk `finished` instead.
      finished.splice(finished.end(), p.workers, it++);
    } else {
      ++it;
    }
  }
  auto w = std::make_unique<Worker>();
  Worker* raw = w.get();
  raw->thread = std::thread([raw, fn = std::move(fn)] {
    tIsWorker = true;
    Guard("SDK worker", fn);
    // Set last, so a worker marked done has nothing left to run and joining it is short.
    raw->done.store(true);
  });
  p.workers.push_back(std::move(w));
  for (auto& f : finished) f->thread.join();  // already done: returns at once
}

void Workers::JoinAll() {
  // A worker waiting for all workers would wait for itself.
  if (tIsWorker) {
    Log::Error("Workers::JoinAll called from a worker; ignored");
    return;
  }
  Pool::JoinAllOf(P());
}

int Workers::running() {
  auto& p = P();
  std::lock_guard lock(p.mutex);
  return static_cast<int>(std::count_if(p.workers.begin(), p.workers.end(), [](auto& w) { return !w->done.load(); }));
}

void Workers::JoinAtQuit() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  App::AddPhaseHook(Phase::SceneSwitch, [] {
    if (App::quitRequested() && running() > 0) {
      Log::Info("Workers: joining SDK workers at quit");
      JoinAll();
    }
  });
}

}  // namespace engine::sdk
