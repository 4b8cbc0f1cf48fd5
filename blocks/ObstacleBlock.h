#pragma once
// The piece class of one-cell obstacles, covers and floors: hits by the kind's flags, one layer per hit,
// 25 points and a mission count when destroyed, the kind's hit sound, its own fall and slide.
#include "blocks/GameBlock.h"

class ObstacleBlock : public GameBlock {
 public:
  void Init() override;
  void Setting(EColor _color, EID _id, int _hp, int _etc) override;
  void SetTile(GameTile* _tile) override;
  void Pop(bool isShowParticle) override;
  void Attacked(int damage, bool isShowParticle) override;
  void BombPop() override;
  void SidePop(EColor _color, EDirection _direction) override;
  void BombSidePop() override;
  void ItemCreatePop(GameBlock* masterBlock) override;
  bool Drop(GameTile* targetTile) override;
  bool Move(GameTile* targetTile) override;
  void Remove() override;
  void SetHighlight(bool value) override;

  // The special a destroyed gift box leaves, by a number drawn from 0 to 99.
  static EID GiftSpecial(int number);

 protected:
  // Out of the cell's stack, counted, back to the pool, and the cell forgotten.
  void Removal();
  bool StoppedByDamagedCell() const;
};
