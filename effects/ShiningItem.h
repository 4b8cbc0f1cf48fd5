#pragma once
// A shine band that sweeps once over a sprite or interface image, through two floats of its material.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class SpriteRenderer;
namespace ui {
class Image;
}
}  // namespace engine

class ShiningItem : public engine::Component {
 public:
  float shiningTime = 1;
  float width = 0.2f;
  engine::Ref<engine::SpriteRenderer> sr;
  engine::Ref<engine::ui::Image> image;
  // The image's shine material (interface images carry no material of their own).
  std::shared_ptr<engine::Material> imageMaterial;

  void StartShine();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FindTargets();
  // At most the sprite's and the image's: kept inline, the sweep asks every frame.
  struct MaterialList {
    engine::Material* items[2] = {};
    int count = 0;
    engine::Material* const* begin() const { return items; }
    engine::Material* const* end() const { return items + count; }
  };
  MaterialList Materials() const;
  engine::Sequence Sweep();
};
