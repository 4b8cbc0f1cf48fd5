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
  struct MaterialList {  // at most the sprite's and the image's: no allocation for a per-frame walk
    engine::Material* list[2] = {nullptr, nullptr};
    int count = 0;
    engine::Material* const* begin() const { return list; }
    engine::Material* const* end() const { return list + count; }
  };
  MaterialList Materials() const;
  engine::Sequence Sweep();
};
