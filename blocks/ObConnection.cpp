/*
 * Shows one cell of a rope, wears it down, and passes its destruction on to the linked cells.
 * SettingConnection turns the cell's shape into two sides and their rope pieces; once the
 * neighbours are linked, WrapUpConnection hides the pieces that lead nowhere. SidePop and BombPop
 * remove layers until one is left, and the next hit calls StartChainBomb, whose Chain sequence
 * wakes the neighbours and then removes the cell. IsChainBomb marks a cell already taken by a
 * chain.
 */
#include "blocks/ObConnection.h"

#include <algorithm>

#include "blocks/BlockHandle.h"
#include "board/GameTile.h"
#include "board/Highlight.h"
#include "effects/ParticleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kChainStep = 0.09f;

// The next and pre flags say which way to carry the chain on. A hit cell goes both ways and
// vanishes after about 0.09 s, its neighbours at about 0.18 s and theirs at 0.27 s.
engine::Sequence Chain(ObConnection* self, BlockHandle me, bool next, bool pre) {
  co_await engine::WaitSeconds{kChainStep};
  if (!me.get()) co_return;
  // The neighbours are started before this cell is cleared, because the links are read from the
  // cell. Each gets only the direction leading away from here.
  if (next)
    if (ObConnection* n = self->NextConnection()) n->StartChainBomb(true, false);
  if (pre)
    if (ObConnection* p = self->PreConnection()) p->StartChainBomb(false, true);
  GameTile* t = self->Tile();
  if (!t) co_return;
  if (ParticleManager* pm = ParticleManager::GetInstance())
    pm->ShowParticle(EID::CONNECTION, EColor::NONE, 1, self->transform().position());
  t->RemoveBlock(self);
  self->Remove();
  self->Clear();
}
}  // namespace

std::pair<EDirection, EDirection> ObConnection::Sides(EOneWay way) {
  using D = EDirection;
  // Covers the twelve ordered pairs of two different sides, so RIGHT_TO_DOWN has its previous cell
  // on the right and its next one below.
  switch (way) {
    case EOneWay::RIGHT_TO_LEFT: return {D::RIGHT, D::LEFT};
    case EOneWay::LEFT_TO_RIGHT: return {D::LEFT, D::RIGHT};
    case EOneWay::DOWN_TO_UP: return {D::DOWN, D::UP};
    case EOneWay::UP_TO_DOWN: return {D::UP, D::DOWN};
    case EOneWay::RIGHT_TO_DOWN: return {D::RIGHT, D::DOWN};
    case EOneWay::DOWN_TO_LEFT: return {D::DOWN, D::LEFT};
    case EOneWay::DOWN_TO_RIGHT: return {D::DOWN, D::RIGHT};
    case EOneWay::LEFT_TO_DOWN: return {D::LEFT, D::DOWN};
    case EOneWay::UP_TO_RIGHT: return {D::UP, D::RIGHT};
    case EOneWay::LEFT_TO_UP: return {D::LEFT, D::UP};
    case EOneWay::RIGHT_TO_UP: return {D::RIGHT, D::UP};
    case EOneWay::UP_TO_LEFT: return {D::UP, D::LEFT};
    default: return {D::NONE, D::NONE};
  }
}

void ObConnection::Init() {
  if (connectionRenderer) SetBlockRenderer(connectionRenderer.get());
  ObstacleBlock::Init();
  IsChainBomb = false;
  // Links from an earlier life must go, or a chain could run into a cell of another rope.
  nextConnection = {};
  preConnection = {};
  nextDirection = preDirection = EDirection::NONE;
  for (bool& r : rope) r = false;
  ShowRopes();
  if (Highlight* h = highlight.get()) h->Init();
}

void ObConnection::Setting(EColor _color, EID _id, int _hp, int _etc) {
  // The base call comes first because the loop and SetSprite both read hp. With hp 3, levels 1 and
  // 2 are emptied and SetSprite fills 3 and 4.
  ObstacleBlock::Setting(_color, _id, _hp, _etc);
  // A pooled cell starts a new life: levels it no longer reaches must not keep the last life's pictures.
  for (int level = 1; level <= 4 && level < hp; ++level)
    if (auto* r = connectionHpSettings[level - 1].renderer.get()) r->SetSprite(nullptr);
  SetSprite();
}

void ObConnection::SetSprite() {
  static const engine::Vector3 kOffset[4] = {{-0.1f, 0.1f, 0}, {0.1f, -0.1f, 0}, {0.1f, 0.1f, 0}, {-0.1f, -0.1f, 0}};
  // The lower bound of 1 keeps the index level - 1 from going negative at hp 0. Wearing from 3 to
  // 2 adds the level 2 picture and leaves 3 and 4 showing.
  for (int level = std::max(hp, 1); level <= 4; ++level) {
    ConnectionHpSetting& s = connectionHpSettings[level - 1];
    if (auto* r = s.renderer.get()) {
      r->SetSprite(s.hpSprite);
      r->transform().SetLocalPosition(kOffset[level - 1]);
    }
  }
}

void ObConnection::ShowRopes() {
  // Must keep the index order of rope, which is UP, LEFT, RIGHT, DOWN.
  engine::GameObject* pieces[4] = {upRope.get(), leftRope.get(), rightRope.get(), downRope.get()};
  for (int i = 0; i < 4; ++i)
    if (pieces[i]) pieces[i]->SetActive(rope[i]);
}

void ObConnection::SetHighlight(bool value) {
  ObstacleBlock::SetHighlight(value);
  if (Highlight* h = highlight.get()) h->SetHighlight(value);
}

void ObConnection::SettingConnection(GameTile*, const ConnectionOnMatrix& _connectionOnMatrix) {
  connectionOnMatrix = _connectionOnMatrix;
  auto [pre, next] = Sides(connectionOnMatrix.property.direction);
  // NONE has no entry in rope, so it must not be used as an index below. The cell then keeps the
  // directions it had.
  if (pre == EDirection::NONE) return;
  preDirection = pre;
  nextDirection = next;
  for (bool& r : rope) r = false;
  rope[static_cast<int>(pre)] = rope[static_cast<int>(next)] = true;
  ShowRopes();
}

// Call this after the neighbours are linked: before that both links are empty and both pieces
// would be hidden.
void ObConnection::WrapUpConnection() {
  if (!nextConnection && nextDirection != EDirection::NONE) rope[static_cast<int>(nextDirection)] = false;
  if (!preConnection && preDirection != EDirection::NONE) rope[static_cast<int>(preDirection)] = false;
  ShowRopes();
}

void ObConnection::SidePop(EColor _color, EDirection _direction) {
  if (IsInPool() || IsChainBomb) return;
  if (hp != 1) {
    if (SoundManager* sm = SoundManager::GetInstance(); sm && destroySound) sm->Play(destroySound);
    ObstacleBlock::SidePop(_color, _direction);
    SetSprite();
    return;
  }
  // On the last layer the colour and direction of the hit no longer matter, and the chain removes
  // the cell instead of the base class.
  if (Tile()) StartChainBomb(true, true);
}

void ObConnection::BombPop() {
  if (IsInPool() || IsChainBomb) return;
  if (hp != 1) {
    if (SoundManager* sm = SoundManager::GetInstance(); sm && destroySound) sm->Play(destroySound);
    ObstacleBlock::BombPop();
    SetSprite();
    return;
  }
  if (Tile()) StartChainBomb(true, true);
}

void ObConnection::StartChainBomb(bool isNextDirection, bool isPreDirection) {
  if (IsChainBomb) return;
  // Set before the sequence starts, so further hits are ignored during the wait. In a circle it
  // also ends the chain where the two runs meet.
  IsChainBomb = true;
  if (gameObject().activeInHierarchy()) StartSequence(Chain(this, BlockHandle(this), isNextDirection, isPreDirection));
}
