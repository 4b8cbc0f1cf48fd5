/*
 * Shows a score at a board cell, lets it drift up while fading, and hands the object back to the
 * pool. Setting must run on each use: it restores position, timer, text and full alpha, then lets
 * FixedUpdate move the object until movingTime has passed.
 */
#include "play/ScoreMovement.h"

#include <string>

#include "board/TileManager.h"
#include "core/DynamicObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/WorldText.h"

namespace {
// Canvas px per world unit of the sprites.
constexpr float kPixelsPerUnit = 100;
}

engine::Color ScoreMovement::ScoreColor(EColor color) {
  auto rgb = [](int r, int g, int b) { return engine::Color{r / 255.f, g / 255.f, b / 255.f, 1}; };
  switch (color) {
    case EColor::RED: return rgb(241, 162, 159);
    case EColor::YELLOW: return rgb(255, 254, 140);
    case EColor::GREEN: return rgb(234, 254, 143);
    case EColor::BLUE: return rgb(96, 204, 231);
    case EColor::PURPLE: return rgb(189, 70, 246);
    case EColor::ORANGE: return rgb(232, 109, 46);
    default: return rgb(254, 238, 192);
  }
}

void ScoreMovement::Setting(engine::Vector2Int matrix, EDirection, int score, EColor color) {
  if (!_score) _score = engine::Ref<engine::WorldText>(GetComponent<engine::WorldText>());
  engine::Vector3 at = TileManager::GetInstance() ? TileManager::GetInstance()->GetTilePosition(matrix) : engine::Vector3{};
  // With the default, 10 px / 100 = 0.1 world units above the cell.
  at.y += heightValue / kPixelsPerUnit;
  transform().SetPosition({at.x, at.y, transform().position().z});
  _isMoving = true;
  _preTime = 0;
  if (engine::WorldText* t = _score.get()) {
    t->SetText(std::to_string(score));
    t->SetColor(ScoreColor(color));
  }
}

void ScoreMovement::FixedUpdate() {
  if (!_isMoving) return;
  const float dt = engine::Time::deltaTime();
  _preTime += dt;
  engine::Vector3 p = transform().position();
  transform().SetPosition({p.x, p.y + _preSpeed * dt, p.z});
  if (engine::WorldText* t = _score.get()) {
    engine::Color c = t->color();
    // Takes a share of the remaining alpha, so the fade slows as it goes: steps of 0.02 s keep 94%
    // each, which leaves about 21% after 0.5 s.
    c.a = engine::Mathf::Lerp(c.a, 0, dt * 3);
    t->SetColor(c);
  }
  if (_preTime >= movingTime) {
    // Cleared first, so a pooled object stays still until the next Setting.
    _isMoving = false;
    if (DynamicObjectPool* pool = DynamicObjectPool::GetInstance()) pool->PoolObject(gameObject(), false);
    else engine::Destroy(gameObject());
  }
}
