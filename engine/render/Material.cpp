/*
 * Reads of named float and offset values give zero for a name never set and add no entry.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.f : it->second;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  auto it = offsets_.find(property);
  return it == offsets_.end() ? Vector2{} : it->second;
}

std::shared_ptr<Material> Material::Shared(std::string_view name) {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> all;
  auto it = all.find(name);
  if (it != all.end()) return it->second;
  auto m = std::make_shared<Material>(std::string(name));
  // The table keeps its own reference, so a shared material outlives every renderer using it.
  all.emplace(std::string(name), m);
  return m;
}

}  // namespace engine
