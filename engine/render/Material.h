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

  void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
  float GetFloat(std::string_view property) const;  // 0 when never set
  bool HasFloat(std::string_view property) const { return floats_.count(std::string(property)) > 0; }
  void SetTextureOffset(std::string_view property, Vector2 offset) { offsets_[std::string(property)] = offset; }
  Vector2 GetTextureOffset(std::string_view property) const;  // (0, 0) when never set
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }

  // The one material of this name, made on first use.
  static std::shared_ptr<Material> Shared(std::string_view name);

 private:
  std::string name_;
  std::map<std::string, float> floats_;
  std::map<std::string, Vector2> offsets_;
};

}  // namespace engine
