#pragma once
// The gift box: a box with a tag; the tag comes off when the box is swept into a new special.
#include "blocks/ObstacleBlock.h"
#include "engine/core/Ref.h"

class GiftBox : public ObstacleBlock {
 public:
  engine::Ref<engine::SpriteRenderer> giftRenderer;
  engine::Ref<engine::SpriteRenderer> giftTagRenderer;
  void Init() override;
  void ItemCreatePop(GameBlock* masterBlock) override;
  void Clear() override;
  void SetHighlight(bool value) override;
};
