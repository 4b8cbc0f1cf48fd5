#pragma once
// The colour bomb's own animation object: follows the bomb, plays its sound and scrolls the shared
// lightning materials; clears up after itself because those materials are shared by every use.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
}

class LineRendererManager : public engine::Component {
 public:
  float DelayTime = 0.07f;
  std::vector<std::shared_ptr<engine::Material>> LightningMat;
  engine::Ref<engine::Transform> ParentsTransform;

  void SetParentsTransform(engine::Transform* parent);
  void DestroyChild();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Sequence Scroll();
};
