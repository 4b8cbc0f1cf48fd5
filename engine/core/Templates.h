#pragma once
// Named object builders and Instantiate: the root takes the template's exact name.
#include <cstdint>
#include <functional>
#include <memory>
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
  // A builder looked up once, for a caller making many copies of one template (the object pool): Instantiate
  // without the name look-up. Good while revision() stays the same (every Register moves it). Null when unknown.
  using Builder = std::shared_ptr<const std::function<void(GameObject& root)>>;
  static Builder Find(std::string_view name);
  static uint64_t revision();
};

// Builds a copy under `parent` keeping the builder's local values; activated when `active`.
// Unknown name: null, logged once.
GameObject* Instantiate(const TemplateRef& templ, Transform* parent = nullptr, bool active = true);
GameObject* Instantiate(std::string_view name, Transform* parent = nullptr, bool active = true);
// The same with the builder Templates::Find gave for `name` (not null).
GameObject* Instantiate(std::string_view name, const Templates::Builder& build, Transform* parent, bool active);

}  // namespace engine
