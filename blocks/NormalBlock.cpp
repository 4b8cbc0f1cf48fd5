/*
 * Carries out hits on ordinary blocks and specials and takes them off their cell when no layers
 * are left. A match arrives through Pop, which calls Attacked for the damage, and a blast arrives
 * through BombPop. Both skip pooled blocks and cells already damaged this turn, and both hand
 * firing specials to the tile before the block is cleared.
 */
#include "blocks/NormalBlock.h"

#include "blocks/BlockManager.h"
#include "board/GameTile.h"
#include "core/SoundManager.h"
#include "effects/ParticleManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

using engine::Ref;

namespace {
bool IsFiringSpecial(EID id) {
  return id == EID::HORIZONTAL || id == EID::VERTICAL || id == EID::RHOMBUS || id == EID::X || id == EID::FISH;
}
}  // namespace

void NormalBlock::SetTile(GameTile* _tile) {
  GameBlock::SetTile(_tile);
  if (GameTile* t = tile.get()) t->AddBlock(this);
}

void NormalBlock::Pop(bool isShowParticle) {
  if (IsInPool()) return;
  GameTile* t = tile.get();
  if (t && t->IsDamagedThisTurn) return;
  // A master block stays on the board: if it is already a special it is registered to fire, but it
  // loses no layer here.
  if (isMasterBlock) {
    if (id != EID::NORMAL && t) t->RegisterBombPop(this);
    return;
  }
  GameBlock::Pop(true);
  if (t) {
    GameBlock* cover = t->GetTopBlockOrNull();
    // A jail on top takes the hit instead, and the block under it keeps its layers.
    if (cover && cover->ID() == EID::JAIL) {
      cover->Pop(true);
      return;
    }
  }
  Attacked(1, isShowParticle);
  if (hp > 0) return;
  // Registered before Remove and Clear, while the block still has its id and its place on the
  // cell.
  if (id != EID::NORMAL && t) t->RegisterBombPop(this);
  if (t) {
    t->RegisterFloorPop();
    t->RemoveBlock(this);
    Remove();
    Clear();
    tile = Ref<GameTile>();
  }
}

void NormalBlock::Attacked(int damage, bool isShowParticle) {
  if (IsInPool()) return;
  if (GameTile* t = tile.get(); t && t->IsDamagedThisTurn) return;
  GameBlock::Attacked(damage, true);
  if (SoundManager* sm = Singleton<SoundManager>::GetInstance()) sm->Play(sm->BlockDestroy);
  // hp is read after the base call has dealt with the damage, so the particle matches the layers
  // left.
  if (isShowParticle)
    if (ParticleManager* pm = Singleton<ParticleManager>::GetInstance())
      pm->ShowParticle(id, color, hp, transform().position());
}

void NormalBlock::BombPop() {
  if (IsInPool()) return;
  GameTile* t = tile.get();
  // A block with rainbow bolts still counted against it is left alone, as is a master block.
  if ((t && t->IsDamagedThisTurn) || RainbowLightningCount != 0 || isMasterBlock) return;
  GameBlock::BombPop();
  if (hp > 0) return;
  AddScoreAtCell(25);
  // A colour bomb is handed over to the rainbow queue and stays on its cell here; the return skips
  // the removal below.
  if (id == EID::COLOR_BOMB) {
    if (BlockManager* bm = Singleton<BlockManager>::GetInstance())
      bm->RegisterRainbow(EColor::NONE, EID::NORMAL, this, t && t->IsFreeJam());
    return;
  }
  if (IsFiringSpecial(id) && t) t->RegisterBombPop(this);
  if (t) {
    t->RegisterFloorPop();
    t->RegisterBombSidePop();
    // The local t keeps the cell reachable for these calls after the tile field is emptied.
    t->RemoveBlock(this);
    tile = Ref<GameTile>();
    Remove();
    Clear();
  }
}

bool NormalBlock::Drop(GameTile* targetTile) {
  return FallOnto(targetTile);
}

bool NormalBlock::Move(GameTile* targetTile) {
  return SlideOnto(targetTile);
}
