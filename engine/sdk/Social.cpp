/*
 * Tracks whether initialisation has completed and how often the app was activated, in two atomics
 * that can be read from other threads.
 */
#include "engine/sdk/Social.h"

#include <atomic>

#include "engine/core/MainThread.h"
#include "engine/io/Log.h"

namespace engine::sdk {

namespace {
std::atomic<bool> gInitialized{false};
std::atomic<int> gActivations{0};
}  // namespace

void Social::Init(std::function<void()> onInitComplete) {
  Log::Info("Social: initialising");
  MainThread::Post([done = std::move(onInitComplete)] {
    // Set before `done` runs, so the callback already sees IsInitialized() return true.
    gInitialized = true;
    Log::Info("Social: initialised");
    if (done) done();
  });
}

bool Social::IsInitialized() { return gInitialized; }

void Social::ActivateApp() {
  ++gActivations;
  Log::Info("Social: app activated");
}

int Social::activations() { return gActivations; }

void Social::Reset() {
  gInitialized = false;
  gActivations = 0;
}

}  // namespace engine::sdk
