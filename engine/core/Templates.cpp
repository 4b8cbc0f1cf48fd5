#include "engine/core/Templates.h"

#include <map>

#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/io/Log.h"

namespace engine {

namespace {
std::map<std::string, std::function<void(GameObject&)>, std::less<>>& Builders() {
  static std::map<std::string, std::function<void(GameObject&)>, std::less<>> m;
  return m;
}
}  // namespace

void Templates::Register(std::string name, std::function<void(GameObject& root)> build) {
  auto& m = Builders();
  if (m.count(name)) Log::Warning("template \"" + name + "\" registered again; the new builder wins");
  m[std::move(name)] = std::move(build);
}

bool Templates::Has(std::string_view name) { return Builders().count(name) != 0; }

GameObject* Instantiate(std::string_view name, Transform* parent, bool active) {
  auto& m = Builders();
  auto it = m.find(name);
  if (it == m.end()) {
    Log::Once("template:" + std::string(name), LogLevel::Error, "Instantiate: unknown template \"" + std::string(name) + "\"");
    return nullptr;
  }
  auto build = it->second;
  BuildScope scope;
  GameObject& root = CreateObject(std::string(name), parent);
  root.SetActive(false);
  Guard("template " + std::string(name), [&] { build(root); });
  if (root.name() != name) root.SetName(std::string(name));
  if (active) root.SetActive(true);
  return &root;
}

GameObject* Instantiate(const TemplateRef& templ, Transform* parent, bool active) {
  return Instantiate(std::string_view(templ.name), parent, active);
}

}  // namespace engine
