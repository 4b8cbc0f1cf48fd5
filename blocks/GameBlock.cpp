/*
 * Carries a pooled piece through its life: Init and Setting prepare it, hits lower its hp, and
 * Clear resets it and hands it back to the pool. Movement takes two paths. FallOnto and
 * SetStartTile queue waypoints in destination, which FixedUpdate then walks with growing speed,
 * while SlideOnto and MoveShuffle run tweens under the isMoving flag. FallOnto and SlideOnto
 * switch the tile reference before the picture travels, so the piece belongs to its new cell from
 * the start of the move. A piece at rest leaves the fixed step, and a new fall must bring it back
 * in.
 */
#include "blocks/GameBlock.h"

#include <algorithm>

#include "blocks/BlockManager.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/DynamicObjectPool.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "effects/AnimationManager.h"
#include "effects/DummyObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "play/StageManager.h"

using engine::Ref;
using engine::Vector3;

namespace {
// The fall's tuning: the scene's AnimationManager, or its defaults when the scene has none.
struct DropTuning {
  // movingRange is compared with a squared distance, so 0.1 means a waypoint counts as reached
  // from about 0.32 units away.
  float startSpeed = 5, acc = 11, maxSpeed = 8, movingRange = 0.1f;
};
// Read afresh on each call, so a changed acceleration or top speed on the manager reaches pieces
// that are already falling.
DropTuning ReadTuning() {
  DropTuning t;
  if (AnimationManager* am = Singleton<AnimationManager>::GetInstance()) {
    t.startSpeed = am->dropStartSpeed;
    t.acc = am->dropAcc;
    t.maxSpeed = am->dropMaxSpeed;
    t.movingRange = am->movingRange;
  }
  return t;
}

// Children a piece carries for some kinds: the time bomb's counter and a special's overlay picture.
constexpr std::string_view kCarriedChildren[] = {"TimeBombText", "CircleBombDummy", "RainbowDummy"};

// Walks from the last child to the first, because a child that leaves the parent would shift the
// indices after it. A child the pool does not take back is destroyed. With overlaysOnly the time
// bomb's counter stays.
void DropChildren(engine::GameObject& go, bool overlaysOnly) {
  engine::Transform& t = go.transform();
  for (int i = t.childCount() - 1; i >= 0; --i) {
    engine::Transform* child = t.GetChild(i);
    if (!child) continue;
    engine::GameObject& c = child->gameObject();
    for (std::string_view name : kCarriedChildren) {
      if (c.name() != name || (overlaysOnly && name == "TimeBombText")) continue;
      DynamicObjectPool* pool = Singleton<DynamicObjectPool>::GetInstance();
      if (!pool || !pool->PoolObject(c, false)) engine::Destroy(c);
      break;
    }
  }
}
}  // namespace

GameBlock::GameBlock() = default;

// Cells keep what their pieces' layers say; a piece that goes for good must not be read from there.
GameBlock::~GameBlock() { GameTile::PiecesChanged(); }

// A renderer set here wins: Awake and Init look for one on the piece's own object only when none
// is set.
void GameBlock::SetBlockRenderer(engine::SpriteRenderer* r) { blockRenderer = Ref<engine::SpriteRenderer>(r); }

void GameBlock::Awake() {
  if (!blockRenderer) blockRenderer = Ref<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
}

void GameBlock::Init() {
  inPool = false;
  if (!blockRenderer) blockRenderer = Ref<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
  // A picture taken off the board in the middle of a slide or a shake comes home, upright, on its next use.
  if (auto* r = blockRenderer.get(); r && &r->gameObject() != &gameObject()) {
    r->transform().SetLocalPosition({0, 0, 0});
    r->transform().SetLocalEulerAngles({0, 0, 0});
  }
  // The depth survives the reset; the other properties go back to their defaults until SetProperty
  // is called.
  EDepth depth = property.depth;
  property = BlockProperty();
  property.depth = depth;
  GameTile::PiecesChanged();
  acc = ReadTuning().acc;
}

void GameBlock::Setting(EColor _color, EID _id, int _hp, int _etc) {
  id = _id;
  // A colour bomb stores NONE whatever the caller passes, so a colour comparison cannot pair it
  // with a coloured block.
  color = _id == EID::COLOR_BOMB ? EColor::NONE : _color;
  etc = _etc;
  DropChildren(gameObject(), true);
  hp = _hp;
  IsMatchMark = false;
  IsDropped = false;
  isRainbowActive = false;
  IsCombine = false;
  // Full opacity also undoes the half-transparent look of a slide that was cut off before its fade
  // ended.
  if (auto* r = blockRenderer.get()) r->SetColor(engine::Color(1, 1, 1, 1));
}

void GameBlock::FixedUpdate() {
  if (!isDropMoving) {
    // Waypoints left from an earlier fall must go, or the next fall would first head for an old
    // cell.
    if (!destination.empty()) destination.clear();
    // Nothing to do here until the fall starts again (every start sets isDropMoving and rejoins).
    if (!HasOwnFixedStep()) LeavePass(FramePass::FixedUpdate);
    return;
  }
  DropTuning t = ReadTuning();
  float dt = engine::Time::deltaTime();
  if (!destination.empty() && !isMoving) {
    // The speed carries over from one waypoint to the next. With the defaults and a step of 0.02 s
    // it grows by 0.22 a step, from 5 to 5.22 to 5.44, and reaches the cap of 8 on the 14th step.
    speed = std::min(t.maxSpeed, speed + t.acc * dt);
    Vector3 pos = transform().localPosition();
    Vector3 target = destination.front();
    Vector3 next = Vector3::MoveTowards(Vector3(pos.x, pos.y, 0), Vector3(target.x, target.y, 0), dt * speed);
    float dx = next.x - target.x, dy = next.y - target.y;
    // Near enough counts as arrived: the piece lands exactly on the waypoint, and the next one is
    // taken up in the next step.
    if (dx * dx + dy * dy < t.movingRange) {
      next = target;
      destination.erase(destination.begin());
    }
    transform().SetLocalPosition(next);
  }
  // An empty queue alone does not end the fall. While a cell further along can still open up, the
  // piece stays in the falling state and keeps its speed, so the next FallOnto continues the
  // motion without a new start.
  if (isDropMoving && destination.empty() && !IsDropAbleMaybe()) {
    if (SoundManager* sm = Singleton<SoundManager>::GetInstance()) sm->Play(sm->BlockDrop);
    isDropMoving = false;
    // The snap runs in the tween update of a later frame, never inside this step.
    if (!dropSequence.IsActive()) dropSequence = engine::Tweens::Sequence(gameObject());
    dropSequence.AppendCallback([this] { DropEnd(); });
    speed = 0;
  }
}

// Null gives the plain piece: normal depth, free to swap and drop, popped by colour and bombs but
// not from the side.
void GameBlock::SetProperty(const BlockProperty* blockProperty) {
  if (blockProperty) {
    property = *blockProperty;
  } else {
    property = BlockProperty();
    property.depth = EDepth::NORMAL;
    auto& m = property.moveProperty;
    auto& p = property.popProperty;
    m.Swap = m.Drop = m.AnotherDrop = m.AnotherSwap = true;
    p.ColorPop = p.BombPop = p.Break = p.AnotherPop = true;
    p.SidePop = p.SideBombPop = p.SideColorPop = p.AntiBomb = false;
  }
  GameTile::PiecesChanged();
  // Pieces at other depths, such as floors, have their collider switched off.
  if (auto* c = collider.get()) c->SetEnabled(property.depth == EDepth::NORMAL || property.depth == EDepth::TOP);
}

// Null is ignored, so this cannot detach a piece; Clear and the moves empty the reference
// directly.
void GameBlock::SetTile(GameTile* _tile) {
  if (_tile) tile = Ref<GameTile>(_tile);
}

void GameBlock::ApplySprite() {
  engine::SpriteRenderer* r = blockRenderer.get();
  if (!r) return;
  // Stays null for big blocks and tablets, which empties this renderer's picture.
  std::shared_ptr<const engine::Sprite> sprite;
  BlockManager* bm = Singleton<BlockManager>::GetInstance();
  if (bm && !bm->IsBigBlock(id) && id != EID::TABLET) sprite = bm->GetBlockSprite(id, color, hp);
  r->SetSprite(sprite);
  r->SetSortingOrder(static_cast<int>(property.depth));
}

// The score counts even for a piece without a cell; only the floating text needs one.
void GameBlock::AddScoreAtCell(int score) {
  StageManager* st = Singleton<StageManager>::GetInstance();
  if (!st) return;
  st->AddScore(score);
  if (GameTile* t = tile.get()) st->ShowScoreText(score, t->Matrix(), color);
}

void GameBlock::Pop(bool isShowParticle) {
  if (inPool) return;
  GameTile* t = tile.get();
  // One hit per cell and turn: Attacked sets this mark, and a later Pop on the same cell is
  // refused without score.
  if (t && t->IsDamagedThisTurn) return;
  AddScoreAtCell(50);
  if (t && property.depth == EDepth::NORMAL) t->RegisterSidePop(color);
}

void GameBlock::Attacked(int damage, bool isShowParticle) {
  if (inPool) return;
  // Gold and the tablet floor leave the cell unmarked, so their own hit does not shield another
  // piece on that cell.
  if (GameTile* t = tile.get(); t && id != EID::GOLD && id != EID::TABLET_FLOOR) t->IsDamagedThisTurn = true;
  // Hit points stop at zero: a damage of 3 on 2 points leaves 0.
  hp = std::max(0, hp - damage);
}

void GameBlock::BombPop() {
  if (inPool || isMasterBlock || IsBombed) return;
  GameTile* t = tile.get();
  // A floor ignores the cell's mark, so a bomb still reaches it after the piece above has taken
  // its hit.
  if (t && t->IsDamagedThisTurn && property.depth != EDepth::FLOOR) return;
  // Set before the virtual Attacked, so a hit that leads back here is refused. It stays set until
  // it is reset, as Clear does.
  IsBombed = true;
  Attacked(1, true);
}

void GameBlock::JamPop() {
  if (GameTile* t = tile.get()) t->RegisterJamPop();
}

void GameBlock::SidePop(EColor, EDirection) {}
void GameBlock::BombSidePop() {}
// The merge into a new special: GameBlockMaster.cpp.

bool GameBlock::Drop(GameTile*) {
  // The base only resets the mark and agrees; pieces that really travel go through FallOnto.
  IsDropped = false;
  return true;
}

bool GameBlock::Move(GameTile*) {
  IsDropped = false;
  return true;
}

// The fall and the rail slide shared by the plain pieces and the one-cell obstacles.
bool GameBlock::FallOnto(GameTile* targetTile) {
  // The qualified call skips the overrides, so an override may itself call FallOnto without
  // recursing. The mark is reset even when the move is refused below.
  GameBlock::Drop(targetTile);
  if (!targetTile || targetTile->NormalBlock() || isMoving || isTunnel) return false;
  engine::Tweens::Pause(gameObject());
  // A landing snap still waiting from the last fall would run DropEnd, which reads the new tile,
  // and the piece would jump straight to its target.
  dropSequence.Kill();
  dropSequence = engine::TweenSequence();
  tile = Ref<GameTile>();
  SetTile(targetTile);
  // Appended, not replaced: a piece that is already falling passes through each queued cell in
  // turn.
  destination.push_back(targetTile->GetPosition());
  StartFall();
  return true;
}

bool GameBlock::SlideOnto(GameTile* targetTile) {
  GameBlock::Move(targetTile);
  if (isMoving || !targetTile) return false;
  isMoving = true;
  tile = Ref<GameTile>();
  SetTile(targetTile);
  engine::SpriteRenderer* r = blockRenderer.get();
  if (r) {
    engine::Color c = r->color();
    c.a = 0.5f;
    r->SetColor(c);
  }
  // A duration like the normal piece's slide: read as a speed, a cover would crawl behind its block.
  engine::TweenSequence seq = engine::Tweens::Sequence(gameObject());
  seq.Append(engine::Tweens::LocalMove(transform(), targetTile->GetPosition(), 0.09f)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([this] { isMoving = false; }));
  // Joined, so the fade from half to full opacity runs at the start of the slide, not after it.
  if (r) seq.Join(engine::Tweens::Fade(*r, 1.f, 0.02f));
  return true;
}

// Only reports the piece to the mission count; it neither resets the piece nor returns it to the
// pool.
void GameBlock::Remove() {
  if (StageManager* st = Singleton<StageManager>::GetInstance()) st->CollectMission(id, color, &transform(), 0);
}

void GameBlock::Clear() {
  // A piece already handed back must not be handed back again: the pool would serve it twice.
  if (inPool) return;
  // Tweens stop before the state is reset, so none goes on moving a piece that is back in the
  // pool. Flags their callbacks would have cleared, such as isMoving, are therefore reset by hand
  // below.
  engine::Tweens::Kill(gameObject());
  // A swap cut off with its move still counts in the registry; without this the board would wait for
  // it for good.
  if (isSwapMoving) {
    isSwapMoving = false;
    if (BlockManager* bm = Singleton<BlockManager>::GetInstance()) bm->EndBlockSwap();
  }
  dropSequence = engine::TweenSequence();
  StopAllSequences();

  isMoving = false;
  isTunnel = false;
  IsBombed = false;
  IsMatchMark = false;
  isMasterBlock = false;
  isRainbowActive = false;
  RainbowLightningCount = 0;   // bolts cut off with the piece; a reused piece must not stay bomb-proof
  isDropMoving = false;
  IsCombine = false;
  id = EID::NONE;
  directionMatchCounts.clear();
  serventBlocks.clear();
  destination.clear();
  myMasterBlock.Reset();
  tile = Ref<GameTile>();

  DropChildren(gameObject(), false);

  // Old handles stop naming the piece before the pool can serve it again, and inPool turns away a
  // nested Clear. The pool call comes last, when nothing here still touches the piece.
  ++incarnation;
  inPool = true;
  if (BlockManager* bm = Singleton<BlockManager>::GetInstance()) bm->RemoveBlockFromList(this);
  if (DynamicObjectPool* pool = Singleton<DynamicObjectPool>::GetInstance()) pool->PoolObject(gameObject(), true);
}

// Swapping and touch: GameBlockSwap.cpp.

void GameBlock::ActiveAbility() {}

void GameBlock::SetHighlight(bool value) {
  engine::SpriteRenderer* r = blockRenderer.get();
  if (!r) return;
  int depth = static_cast<int>(property.depth);
  // The shift of 1000 lifts the picture over unlit pieces while highlighted ones keep their order
  // by depth among themselves.
  r->SetSortingOrder(value ? depth + 1000 : depth);
  r->SetMaskInteraction(value ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask);
  if (!value || (id != EID::RHOMBUS && id != EID::COLOR_BOMB)) return;
  for (int i = 0; i < transform().childCount(); ++i)
    if (engine::Transform* c = transform().GetChild(i))
      if (auto* overlay = c->gameObject().GetComponent<DummyObject>()) overlay->SetHighlight(true);
}

void GameBlock::SetTilePosition() {
  if (tile) SetPosition(tile.get());
}

void GameBlock::SetPosition(GameTile* _tile) {
  if (!_tile) _tile = tile.get();
  if (!_tile) return;
  transform().SetLocalPosition(_tile->GetPosition());
}

// Brings a piece in from upstream: it is placed 0.8 of a cell before its tile, against the drop
// direction, and falls in. With a cell height of 0.8 and a downward drop it starts 0.64 above.
void GameBlock::SetStartTile(GameTile* _tile) {
  if (!_tile) return;
  EDirection d = _tile->DropDirection();
  SetTile(_tile);
  isMoving = false;
  engine::Vector2 cell{0.8f, 0.8f};
  if (TileManager* tm = Singleton<TileManager>::GetInstance()) cell = tm->TileSize();
  Vector3 offset;
  switch (d) {
    case EDirection::UP: offset = {0, -0.8f * cell.y, 0}; break;
    case EDirection::LEFT: offset = {0.8f * cell.x, 0, 0}; break;
    case EDirection::RIGHT: offset = {-0.8f * cell.x, 0, 0}; break;
    case EDirection::DOWN: offset = {0, 0.8f * cell.y, 0}; break;
    default: break;
  }
  transform().SetLocalPosition(_tile->GetPosition() + offset);
  destination.push_back(_tile->GetPosition());
  StartFall();
}

void GameBlock::StartFall() {
  // A fall already under way keeps its speed; only a fresh one begins at the start speed.
  if (isDropMoving) return;
  isDropMoving = true;
  RejoinPass(FramePass::FixedUpdate);
  speed = ReadTuning().startSpeed;
}

bool GameBlock::IsDropAble() const { return property.moveProperty.Drop && tile; }

// Looks down the whole chain, not just at the next cell. If the next cell is taken but can release
// its piece into an empty one, the answer is already true, since room is about to open. The first
// cell that cannot release ends the search with false.
bool GameBlock::IsDropAbleMaybe() const {
  if (!IsDropAble()) return false;
  TileManager* tm = Singleton<TileManager>::GetInstance();
  if (!tm) return false;
  GameTile* c = tile.get();
  GameTile* n = tm->GetNextTileOrNull(c);
  // Chains are finite, but a walk over bad data still ends after as many steps as the board has cells.
  for (size_t steps = 0; n && steps <= tm->tileDictionary.size(); ++steps) {
    bool release = c->IsDropAble(c->DropDirection());
    if (release && n->IsDroppedAble()) return true;
    if (!release) return false;
    c = n;
    n = tm->GetNextTileOrNull(c);
  }
  return false;
}

void GameBlock::DropEnd() {
  // The tile is read when the snap runs, not when it was queued.
  if (GameTile* t = tile.get()) transform().SetLocalPosition(t->GetPosition());
}

// Moves only the picture; the tile reference is left to the caller.
void GameBlock::MoveShuffle(GameTile* _tile) {
  if (!_tile) return;
  isMoving = true;
  engine::Tweens::LocalMove(transform(), _tile->GetPosition(), 0.22f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { isMoving = false; });
}

void GameBlock::SetAnimTrigger(std::string_view animTrigger) {
  if (auto* a = animator.get()) a->SetTrigger(animTrigger);
}

void GameBlock::SetAnimBool(std::string_view animBool, bool type) {
  if (auto* a = animator.get()) a->SetBool(animBool, type);
}

// The tunnel passage: GameBlockTunnel.cpp.
