/*
 * Decides which hits an obstacle accepts, takes off its layers and removes it when they run out.
 * SidePop, BombPop, BombSidePop and Pop each check the kind's popProperty and the state of the
 * cell. Most damage goes through Attacked, which adds particles and sound; afterwards a piece with
 * layers left gets a new picture through ApplySprite, and a finished one goes through Removal.
 * Kinds that BlockManager calls big are passed to TileManager for side hits and blasts.
 */
#include "blocks/ObstacleBlock.h"

#include <string_view>

#include "blocks/BlockManager.h"
#include "blocks/BombTimer.h"
#include "blocks/PieceSound.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/BlockInfo.h"
#include "core/DynamicObjectPool.h"
#include "effects/AnimationManager.h"
#include "effects/ParticleManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "play/StageManager.h"

using engine::Ref;

namespace {
// COLOR_BOMB is not listed because BombPop sends it to RegisterRainbow instead.
bool IsFiringSpecial(EID id) { return id == EID::HORIZONTAL || id == EID::VERTICAL || id == EID::RHOMBUS || id == EID::X; }

void PlayHitSound(EID id) {
  SoundManager* sm = Singleton<SoundManager>::GetInstance();
  if (!sm) return;
  // Stays null for a kind without a case below, which is then hit in silence.
  SoundManager::Clip* clip = nullptr;
  switch (id) {
    case EID::BOX: clip = &sm->Box; break;
    case EID::OAK: clip = &sm->Oak; break;
    case EID::GOLD: clip = &sm->GoldMine; break;
    case EID::ICE: clip = &sm->Ice; break;
    case EID::BOX_COLOR: clip = &sm->ColorBox; break;
    case EID::GLASS_COLOR: clip = &sm->ColorCup; break;
    case EID::LAVA: clip = &sm->Lava; break;
    case EID::JAIL: clip = &sm->Prison; break;
    case EID::TURN_BOX: clip = &sm->TurnDestroy; break;
    case EID::BANDAGE: clip = &sm->Band; break;
    case EID::GIFTBOX: clip = &sm->GiftBox; break;
    case EID::TABLET_FLOOR: clip = &sm->Sand; break;
    case EID::SHIELD: clip = &sm->Shield; break;
    case EID::RELIC_IN_INVISIBLE_BOX:
    case EID::INVISIBLE_BOX: clip = &sm->poolHit; break;
    case EID::ACTINIARIA: clip = &sm->Lamp; break;
    case EID::METAL_BOX: clip = &sm->MetalDestroy; break;
    case EID::DOUBLE: clip = &sm->PumpKin; break;
    default: break;
  }
  if (clip) sm->Play(*clip);
}

engine::GameObject* TimerChild(engine::GameObject& go) {
  engine::Transform& t = go.transform();
  // Looks only at direct children, and finds the timer by its object name.
  for (int i = 0; i < t.childCount(); ++i)
    if (engine::Transform* c = t.GetChild(i); c && c->gameObject().name() == "TimeBombText") return &c->gameObject();
  return nullptr;
}
}  // namespace

void ObstacleBlock::Init() { GameBlock::Init(); }

void ObstacleBlock::Setting(EColor _color, EID _id, int _hp, int _etc) {
  GameBlock::Setting(_color, _id, _hp, _etc);
  if (BombTimer* timer = gameObject().GetComponentInChildren<BombTimer>(true)) timer->SetTurn(_etc);
}

void ObstacleBlock::SetTile(GameTile* _tile) {
  GameBlock::SetTile(_tile);
  if (GameTile* t = Tile()) t->AddBlock(this);
}

bool ObstacleBlock::StoppedByDamagedCell() const {
  GameTile* t = Tile();
  // Pieces at FLOOR depth are exempt, so they can still be hit on a cell that was already damaged
  // this turn.
  return t && t->IsDamagedThisTurn && property.depth != EDepth::FLOOR;
}

// The order matters: Remove reads id and Tile() to open a gift box, so it has to run before Clear
// and before the tile is emptied.
void ObstacleBlock::Removal() {
  GameTile* t = Tile();
  if (t) t->RemoveBlock(this);
  Remove();
  Clear();
  tile = Ref<GameTile>();
}

void ObstacleBlock::Attacked(int damage, bool isShowParticle) {
  if (IsInPool() || StoppedByDamagedCell()) return;
  if (isShowParticle) {
    if (ParticleManager* pm = ParticleManager::GetInstance()) {
      // Particles go out before the damage, so the layers left are given as hp - 1: a piece at 3
      // passes 2. This fits a damage of 1, which is what the calls in this file use.
      pm->ShowParticle(id, color, hp - 1, transform().position());
      if (id == EID::RELIC_IN_INVISIBLE_BOX) pm->ShowParticle(id, EColor::RED, 0, transform().position());
    }
    // The last layer is left out, so this never sets the animator's HP to 0.
    if (id == EID::RELIC_IN_INVISIBLE_BOX && hp != 1)
      if (auto* a = animator.get()) a->SetInteger("HP", hp - 1);
  }
  GameBlock::Attacked(damage, isShowParticle);
  PlayHitSound(id);
}

void ObstacleBlock::SidePop(EColor _color, EDirection _direction) {
  if (IsInPool()) return;
  // The shake comes before the checks below, so a piece also reacts to a neighbouring match that
  // takes nothing from it. The listed kinds are left out.
  if (animator && id != EID::OAK && id != EID::RELIC_IN_INVISIBLE_BOX && id != EID::RHOMBUS && id != EID::COLOR_BOMB)
    SetAnimTrigger("Around");
  GameTile* t = Tile();
  if (t && t->IsDamagedThisTurn) return;
  TileManager* tm = TileManager::GetInstance();
  // A cell that TileManager does not count as a preview tile takes no side damage.
  if (t && tm && !tm->IsPreViewTile(t)) return;
  BlockManager* bm = BlockManager::GetInstance();
  if (bm && bm->IsBigBlock(id)) {
    if (tm) tm->BigSidePop(this, _color, _direction);
    return;
  }
  const auto& p = property.popProperty;
  // SidePop accepts a match of whatever colour, SideColorPop only one of the piece's own. A red
  // piece with just SideColorPop ignores a blue match and loses a layer to a red one.
  if (!p.SidePop && !(p.SideColorPop && _color == color)) return;
  Attacked(1, true);
  if (hp > 0) {
    ApplySprite();
    return;
  }
  if (StageManager* st = StageManager::GetInstance()) st->AddScore(25);
  // A kind without Break stays on its cell even with no layers left.
  if (Tile() && p.Break) Removal();
}

void ObstacleBlock::BombPop() {
  if (IsInPool() || StoppedByDamagedCell() || RainbowLightningCount != 0) return;
  BlockManager* bm = BlockManager::GetInstance();
  if (bm && bm->IsBigBlock(id)) {
    if (TileManager* tm = TileManager::GetInstance()) tm->BigBombPop(this);
    return;
  }
  if (isMasterBlock || !property.popProperty.BombPop) return;
  GameBlock::BombPop();
  GameTile* t = Tile();
  // Comes before the hp check, so a firing special is registered even if it still has layers.
  if (IsFiringSpecial(id) && t) t->RegisterBombPop(this);
  // The rainbow takes over from here; the piece is neither scored nor removed by this call.
  if (id == EID::COLOR_BOMB) {
    if (bm) bm->RegisterRainbow(EColor::NONE, EID::NORMAL, this, t && t->IsFreeJam());
    return;
  }
  if (animator && id != EID::OAK && id != EID::RELIC_IN_INVISIBLE_BOX) SetAnimTrigger("Around");
  if (hp > 0) {
    ApplySprite();
    return;
  }
  AddScoreAtCell(25);
  if (Tile()) Removal();
}

void ObstacleBlock::BombSidePop() {
  // The damaged-cell rule is not tested here but inside Attacked: such a hit leaves hp as it was,
  // and a piece with layers only has its picture refreshed.
  if (IsInPool() || !property.popProperty.SideBombPop) return;
  Attacked(1, true);
  if (hp > 0) {
    ApplySprite();
    return;
  }
  AddScoreAtCell(25);
  if (Tile() && property.popProperty.Break) Removal();
}

void ObstacleBlock::Pop(bool isShowParticle) {
  if (IsInPool() || StoppedByDamagedCell()) return;
  BlockManager* bm = BlockManager::GetInstance();
  if ((bm && bm->IsBigBlock(id)) || !property.popProperty.ColorPop) return;
  GameTile* t = Tile();
  // The jail takes the hit for whatever lies under it. The test on the piece's own id is needed
  // because a jail on top would otherwise find itself as cover and call Pop without end.
  if (GameBlock* cover = t ? t->GetTopBlockOrNull() : nullptr; cover && cover->ID() == EID::JAIL && id != EID::JAIL) {
    cover->Pop(true);
    return;
  }
  if (isMasterBlock) return;
  GameBlock::Pop(isShowParticle);
  Attacked(1, true);
  if (hp > 0) {
    ApplySprite();
    return;
  }
  // The cell is read again, since the calls above may have changed it.
  t = Tile();
  if (IsFiringSpecial(id) && t) t->RegisterBombPop(this);
  if (!t || !property.popProperty.Break) return;
  // Time bombs pass the hit on to the floor, and must do so before Removal detaches them.
  if (id == EID::TIMEBOMB_ICE || id == EID::TIMEBOMB_LAVA) t->RegisterFloorPop();
  Removal();
}

void ObstacleBlock::ItemCreatePop(GameBlock* masterBlock) { GameBlock::ItemCreatePop(masterBlock); }

bool ObstacleBlock::Drop(GameTile* targetTile) {
  return FallOnto(targetTile);
}

bool ObstacleBlock::Move(GameTile* targetTile) {
  return SlideOnto(targetTile);
}

EID ObstacleBlock::GiftSpecial(int number) {
  // The bounds are tested in rising order: 40 gives VERTICAL, 41 to 80 HORIZONTAL, 81 to 95
  // RHOMBUS and 96 upward COLOR_BOMB.
  if (number <= 40) return EID::VERTICAL;
  if (number <= 80) return EID::HORIZONTAL;
  if (number <= 95) return EID::RHOMBUS;
  return EID::COLOR_BOMB;
}

void ObstacleBlock::Remove() {
  GameBlock::Remove();
  if (engine::GameObject* timer = TimerChild(gameObject())) {
    // The counter is cleared before its object goes back to the pool; if there is no pool or it
    // refuses the object, the object is destroyed.
    if (BombTimer* counter = timer->GetComponent<BombTimer>()) counter->Clear();
    DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
    if (!pool || !pool->PoolObject(*timer, false)) engine::Destroy(*timer);
  }
  if (id == EID::GIFTBOX) {
    EColor c = static_cast<EColor>(engine::Random::Range(0, 5));
    EID special = GiftSpecial(engine::Random::Range(0, 100));
    // The new special is queued for the box's own cell, so Tile() must still be set when Remove
    // runs.
    if (BlockManager* bm = BlockManager::GetInstance(); bm && Tile()) bm->AddOpenBox(Tile(), BlockInfo(special, c, 1, 0));
  }
  if (id == EID::CLAM)
    PlayClip(&SoundManager::clamBroken);
}

// Only the ice time bomb lifts its turn counter with it.
void ObstacleBlock::SetHighlight(bool value) {
  GameBlock::SetHighlight(value);
  if (id != EID::TIMEBOMB_ICE) return;
  if (BombTimer* timer = gameObject().GetComponentInChildren<BombTimer>(true)) timer->SetHighlight(value);
}
