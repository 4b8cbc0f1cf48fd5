/*
 * Measures how wide one board cell appears through this object's camera and writes a share of it
 * to BlockManager's dragRange, at the start and in each update, so a resized window or changed
 * zoom is followed.
 */
#include "play/SwapDragRange.h"

#include <cmath>

#include "blocks/BlockManager.h"
#include "board/TileManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

float SwapDragRange::Pixels() const {
  BlockManager* bm = BlockManager::GetInstance();
  float fallback = bm ? bm->dragRange : 0.5f;
  auto* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) return fallback;
  float cell = 0.8f;
  if (TileManager* tm = TileManager::GetInstance()) cell = tm->TileSize().x;
  engine::Vector3 a = camera->WorldToScreenPoint({0, 0, 0});
  engine::Vector3 b = camera->WorldToScreenPoint({cell, 0, 0});
  float pixels = std::fabs(b.x - a.x) * kCellShare;
  // A cell 100 pixels wide gives 30; a width of zero keeps the present dragRange.
  return pixels > 0 ? pixels : fallback;
}

void SwapDragRange::Apply() {
  if (BlockManager* bm = BlockManager::GetInstance()) bm->dragRange = Pixels();
}
