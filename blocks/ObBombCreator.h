#pragma once
// The bomb creator: takes layers down to its last one; the next hit sends bolts to three plain blocks,
// which become line bombs, and it re-arms with 4 layers.
#include <memory>
#include <vector>

#include "blocks/ObstacleBlock.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
}
class Highlight;

class ObBombCreator : public ObstacleBlock {
 public:
  engine::Ref<engine::SpriteRenderer> mainRenderer;
  engine::Ref<Highlight> highlight;
  // The lightning decoration's materials: their texture steps along while the ability runs.
  std::vector<std::shared_ptr<engine::Material>> LightningMat;
  float DelayTime = 0.07f;
  bool IsActive() const { return isActive; }
  void Rearmed();   // end of the ability

  void Init() override;
  void FixedUpdate() override;
  bool HasOwnFixedStep() const override { return true; }  // the lightning steps while the ability runs
  void BombPop() override;
  void SidePop(EColor _color, EDirection _direction) override;
  void Clear() override;
  void ActiveAbility() override;
  void SetHighlight(bool value) override;

 private:
  void Hit(bool bomb, EColor color, EDirection direction);
  bool isActive = false;
  float lineTimer = 0;
};
