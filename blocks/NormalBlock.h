#pragma once
// The coloured block and the specials (ids 0 to 6).
#include "blocks/GameBlock.h"

class NormalBlock : public GameBlock {
 public:
  void SetTile(GameTile* _tile) override;
  void Pop(bool isShowParticle) override;
  void Attacked(int damage, bool isShowParticle) override;
  void BombPop() override;
  bool Drop(GameTile* targetTile) override;
  bool Move(GameTile* targetTile) override;
};
