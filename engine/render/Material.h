#pragma once
// Named drawing settings shared by renderers. The "_MainTex" texture offset scrolls the picture (wrapping);
// other values are kept for whoever reads them and change nothing on screen.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  void SetFloat(std::string_view property, float value) { Put(floats_, property, value); }
  float GetFloat(std::string_view property) const;  // 0 when never set
  bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }
  void SetTextureOffset(std::string_view property, Vector2 offset) { Put(offsets_, property, offset); }
  Vector2 GetTextureOffset(std::string_view property) const;  // (0, 0) when never set
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }

  // The one material of this name, made on first use.
  static std::shared_ptr<Material> Shared(std::string_view name);

 private:
  // Looked up by view: effects set their values every frame, no key string made for that.
  template <class V>
  static void Put(std::map<std::string, V, std::less<>>& m, std::string_view key, V value) {
    if (auto it = m.find(key); it != m.end()) it->second = value;
    else m.emplace(std::string(key), value);
  }
  std::string name_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector2, std::less<>> offsets_;
};

}  // namespace engine
