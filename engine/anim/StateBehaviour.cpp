#include "engine/anim/StateBehaviour.h"

#include <map>

#include "engine/io/Log.h"

namespace engine {

namespace {
std::map<std::string, StateBehaviours::Factory, std::less<>>& Registry() {
  static std::map<std::string, StateBehaviours::Factory, std::less<>> r;  // built on first use: safe from static init
  return r;
}
}  // namespace

bool StateBehaviours::RegisterFactory(std::string name, Factory make) {
  Registry()[std::move(name)] = std::move(make);
  return true;
}

std::unique_ptr<StateBehaviour> StateBehaviours::Create(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  if (it == r.end()) {
    Log::Once("state-behaviour:" + std::string(name), LogLevel::Warning,
              "StateBehaviours: nothing registered as \"" + std::string(name) + "\"");
    return nullptr;
  }
  return it->second();
}

bool StateBehaviours::IsRegistered(std::string_view name) { return Registry().count(name) > 0; }

}  // namespace engine
