/*
 * Keeps scene builders by name and switches scenes by running one. A load request checks the name
 * and stores a shared state as the single pending switch; RunSwitch picks it up once activation is
 * allowed and calls Build. AsyncLoad works on that same state, so its holder can follow progress
 * or hold the switch back. LoadSceneImmediate builds at once outside a frame and queues a request
 * inside one.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/App.h"
#include "engine/core/BuildScope.h"
#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"

namespace engine {

namespace {
struct Scenes {
  // std::less<> lets a string_view be looked up without making a std::string.
  std::map<std::string, std::function<void()>, std::less<>> builders;
  std::string active;
  std::shared_ptr<AsyncLoad::State> pending;
};
Scenes& S() {
  static Scenes s;
  return s;
}

bool Build(const std::string& name) {
  auto& s = S();
  auto it = s.builders.find(name);
  if (it == s.builders.end()) return false;
  detail::World::Get().DestroyRoots(true);
  // Set before the builder runs, so code called from it already sees the new name as active.
  s.active = name;
  Log::Info("scene " + name);
  BuildScope scope;
  // Copied because a builder that registers its own name again would replace the function while it
  // runs.
  auto build = it->second;
  // An exception ends the builder but not the switch: it is logged, and Build still returns true.
  Guard("scene builder " + name, [&] { build(); });
  return true;
}

std::shared_ptr<AsyncLoad::State> Request(std::string_view name, bool allow) {
  auto& s = S();
  if (!s.builders.count(name)) {
    Log::Error("LoadScene: unknown scene \"" + std::string(name) + "\"");
    return nullptr;
  }
  if (s.pending) {
    Log::Warning("LoadScene \"" + std::string(name) + "\" replaces the pending \"" + s.pending->scene + "\"");
    // The replaced request keeps its own state, so whoever holds it can see that it was dropped;
    // its done flag stays false.
    s.pending->cancelled = true;
  }
  auto st = std::make_shared<AsyncLoad::State>();
  st->scene = std::string(name);
  st->allow = allow;
  s.pending = st;
  return st;
}
}  // namespace

void AsyncLoad::SetAllowSceneActivation(bool allow) {
  if (state_) state_->allow = allow;
}
// Without a state these getters read as not allowed, not done and zero progress.
bool AsyncLoad::allowSceneActivation() const { return state_ && state_->allow; }
bool AsyncLoad::isDone() const { return state_ && state_->done; }
float AsyncLoad::progress() const { return state_ ? state_->progress : 0.f; }

void SceneManager::Register(std::string name, std::function<void()> build) {
  auto& s = S();
  if (s.builders.count(name)) Log::Warning("scene \"" + name + "\" registered again; the new builder wins");
  s.builders[std::move(name)] = std::move(build);
}

bool SceneManager::IsRegistered(std::string_view name) { return S().builders.count(name) != 0; }

void SceneManager::LoadScene(std::string_view name) { Request(name, true); }

AsyncLoad SceneManager::LoadSceneAsync(std::string_view name) {
  auto st = Request(name, true);
  if (st) st->progress = 0.9f;  // loading a builder is instant; only activation waits
  return AsyncLoad(st);
}

bool SceneManager::LoadSceneImmediate(std::string_view name) {
  if (App::inFrame()) {
    Log::Warning("LoadSceneImmediate inside a frame: switching at the end of the frame instead");
    // True here means only that the switch was queued, not that the scene is built.
    return Request(name, true) != nullptr;
  }
  if (!S().builders.count(name)) {
    Log::Error("LoadSceneImmediate: unknown scene \"" + std::string(name) + "\"");
    return false;
  }
  // A request left pending would replace this scene at a later RunSwitch.
  DropPending();
  return Build(std::string(name));
}

const std::string& SceneManager::activeSceneName() { return S().active; }
bool SceneManager::switchPending() { return S().pending != nullptr; }

void SceneManager::RunSwitch() {
  auto& s = S();
  if (!s.pending) return;
  auto st = s.pending;
  st->progress = 0.9f;
  if (!st->allow) return;  // held: asked again next frame
  // Cleared before Build, so a LoadScene made by the builder stays pending instead of being wiped
  // afterwards. The local st keeps the finished state alive for the last two updates.
  s.pending = nullptr;
  Build(st->scene);
  st->progress = 1.f;
  st->done = true;
}

void SceneManager::DropPending() {
  auto& s = S();
  if (s.pending) s.pending->cancelled = true;
  s.pending = nullptr;
}

void SceneManager::ResetActive() { S().active.clear(); }

}  // namespace engine
