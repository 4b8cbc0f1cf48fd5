#pragma once
// Named object builders and Instantiate: the root takes the template's exact name.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

struct TemplateRef {
  std::string name;
  bool operator==(const TemplateRef&) const = default;
};

struct Templates {
  static void Register(std::string name, std::function<void(GameObject& root)> build);
  static bool Has(std::string_view name);
};

// Builds a copy under `parent` keeping the builder's local values; activated when `active`.
// Unknown name: null, logged once.
GameObject* Instantiate(const TemplateRef& templ, Transform* parent = nullptr, bool active = true);
GameObject* Instantiate(std::string_view name, Transform* parent = nullptr, bool active = true);

}  // namespace engine
