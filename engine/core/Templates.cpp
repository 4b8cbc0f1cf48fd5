/*
 * Keeps a table of named builders and makes objects from them. The name forms of Instantiate look
 * the builder up and pass it to the form that creates an inactive root, runs the builder on it and
 * then activates it if asked. A caller holding a builder compares revision() to see whether the
 * table has changed.
 */
#include "engine/core/Templates.h"

#include <map>
#include <memory>

#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/io/Log.h"

namespace engine {

namespace {
// Shared, so a copy kept across a build (a builder may register templates) costs no allocation.
using Builder = Templates::Builder;
// Made at first use, so Register also works from static initialisers in other files.
std::map<std::string, Builder, std::less<>>& Builders() {
  static std::map<std::string, Builder, std::less<>> m;
  return m;
}
uint64_t registrations = 1;
}  // namespace

void Templates::Register(std::string name, std::function<void(GameObject& root)> build) {
  auto& m = Builders();
  if (m.count(name)) Log::Warning("template \"" + name + "\" registered again; the new builder wins");
  // Replaces just the table's pointer; a copy someone still holds keeps the old builder alive.
  m[std::move(name)] = std::make_shared<const std::function<void(GameObject&)>>(std::move(build));
  ++registrations;
}

Templates::Builder Templates::Find(std::string_view name) {
  auto& m = Builders();
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

uint64_t Templates::revision() { return registrations; }

bool Templates::Has(std::string_view name) { return Builders().count(name) != 0; }

GameObject* Instantiate(std::string_view name, Transform* parent, bool active) {
  auto& m = Builders();
  auto it = m.find(name);
  if (it == m.end()) {
    Log::Once("template:" + std::string(name), LogLevel::Error, "Instantiate: unknown template \"" + std::string(name) + "\"");
    return nullptr;
  }
  return Instantiate(name, it->second, parent, active);
}

GameObject* Instantiate(std::string_view name, const Templates::Builder& found, Transform* parent, bool active) {
  const Builder build = found;  // kept: a builder may register templates
  BuildScope scope;
  GameObject& root = CreateObject(std::string(name), parent);
  root.SetActive(false);
  // An exception ends only the build: the root is still returned, with whatever was added so far.
  try {
    (*build)(root);
  } catch (...) {
    detail::ReportException("template " + std::string(name), nullptr);  // the label is made only when needed
  }
  // Puts the template's name back if the builder changed it.
  if (root.name() != name) root.SetName(std::string(name));
  if (active) root.SetActive(true);
  return &root;
}

GameObject* Instantiate(const TemplateRef& templ, Transform* parent, bool active) {
  return Instantiate(std::string_view(templ.name), parent, active);
}

}  // namespace engine
