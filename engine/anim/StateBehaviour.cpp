/*
 * Keeps one process-wide map from name to factory, which RegisterFactory fills and Create and
 * IsRegistered search. Create runs the factory on each call, so the object's ownership passes to
 * the caller.
 */
#include "engine/anim/StateBehaviour.h"

#include <map>

#include "engine/io/Log.h"

namespace engine {

namespace {
struct Entry {
  StateBehaviours::Factory make;
  bool updates = true;
};
std::map<std::string, Entry, std::less<>>& Registry() {
  static std::map<std::string, Entry, std::less<>> r;  // built on first use: safe from static init
  return r;
}
}  // namespace

bool StateBehaviours::RegisterFactory(std::string name, Factory make, bool updatesEachFrame) {
  // Registering a name again replaces its earlier factory and flag.
  Registry()[std::move(name)] = Entry{std::move(make), updatesEachFrame};
  return true;
}

std::unique_ptr<StateBehaviour> StateBehaviours::Create(std::string_view name, bool* updates) {
  auto& r = Registry();
  auto it = r.find(name);
  if (it == r.end()) {
    Log::Once("state-behaviour:" + std::string(name), LogLevel::Warning,
              "StateBehaviours: nothing registered as \"" + std::string(name) + "\"");
    return nullptr;
  }
  // Written only when the name is found; on a null return the caller's value stands.
  if (updates) *updates = it->second.updates;
  return it->second.make();
}

bool StateBehaviours::IsRegistered(std::string_view name) { return Registry().count(name) > 0; }

}  // namespace engine
