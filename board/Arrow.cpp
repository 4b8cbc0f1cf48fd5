/*
 * Remembers the cell at the given coordinates and, on each update, switches the marker's masking
 * by whether that cell is in view.
 */
#include "board/Arrow.h"

#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/render/SpriteRenderer.h"

void Arrow::Setting(engine::Vector2Int m) {
  matrix = m;
  TileManager* tm = TileManager::GetInstance();
  // Coordinates without a tile leave the reference empty.
  tile = engine::Ref<GameTile>(tm ? tm->GetTileOrNull(m) : nullptr);
}

void Arrow::Update() {
  engine::SpriteRenderer* r = arrowRenderer.get();
  if (!r) return;
  TileManager* tm = TileManager::GetInstance();
  bool shown = tm && tm->IsPreViewTile(tile.get());
  r->SetMaskInteraction(shown ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask);
}
