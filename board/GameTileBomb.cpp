// A cell fires specials and combinations: each registration gets its own wave sequence on the cell.
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/BombArea.h"
#include "board/GameTile.h"
#include "effects/AnimationManager.h"

void GameTile::RegisterBombPop(GameBlock* block) {
  // One special at a time per cell: a special fired on a busy cell is lost.
  if (!block || bomingCount != 0) return;
  SetIsBombing(true);
  if (AnimationManager* am = AnimationManager::GetInstance()) am->ShowBomb(block->ID(), block->Color(), this);
  StartSequence(BombArea::Run(engine::Ref<GameTile>(this), BombArea::Build(*this, block->ID())));
}

void GameTile::RegisterCombinePop(ECombine combine, EColor color) {
  BlockManager* bm = BlockManager::GetInstance();
  // The jam flag belongs to this one blast: taken here, so a later unrelated blast never inherits it.
  const bool jam = bm && bm->hasJamInCombine;
  if (bm) bm->hasJamInCombine = false;
  EID target = EID::NONE;
  switch (combine) {
    case ECombine::RAINBOW_NORMAL: target = EID::NORMAL; break;
    case ECombine::RAINBOW_DIRECTION: target = EID::HORIZONTAL; break;
    case ECombine::RAINBOW_RHOMBUS: target = EID::RHOMBUS; break;
    case ECombine::RAINBOW_X: target = EID::X; break;
    case ECombine::CROSS:
    case ECombine::ASTERISK:
    case ECombine::BIG_CROSS:
    case ECombine::BIG_X:
    case ECombine::BIG_RHOMBUS:
    case ECombine::X_X:
    case ECombine::RAINBOW_RAINBOW: {
      SetIsBombing(true);
      if (AnimationManager* am = AnimationManager::GetInstance()) am->ShowBomb(combine, color, this);
      StartSequence(BombArea::Run(engine::Ref<GameTile>(this), BombArea::Build(*this, combine, jam)));
      return;
    }
    default: return;
  }
  if (GameBlock* normal = NormalBlock(); normal && bm) bm->RegisterRainbow(color, target, normal, jam);
}
