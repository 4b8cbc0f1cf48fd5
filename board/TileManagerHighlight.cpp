// The board's share of a tutorial spotlight: walls, tunnel markers, rails, big objects and gears.
#include "blocks/BigObject.h"
#include "blocks/GameBlock.h"
#include "blocks/Gear.h"
#include "board/GameTile.h"
#include "board/Highlight.h"
#include "board/Rail.h"
#include "board/TileManager.h"
#include "engine/core/GameObject.h"

namespace {
void Lift(engine::GameObject* go, bool value) {
  if (!go) return;
  Highlight& h = Highlight::On(*go);
  h.Init();
  h.SetHighlight(value);
}
}  // namespace

void TileManager::SetSpecialHighlight(bool value, engine::Vector2Int matrix) {
  // Every wall and tunnel marker takes part, whichever cell is lit: they sit on cell edges.
  for (auto& [m, go] : barricadesVerticalObjs) Lift(go.get(), value);
  for (auto& [m, go] : barricadesHorizontalObjs) Lift(go.get(), value);
  for (auto& go : tunnels) Lift(go.get(), value);
  for (auto& r : rails)
    if (Rail* rail = r.get(); rail && rail->RailProperty().matrix == matrix) rail->SetHighlight(value);
  for (auto& [big, parts] : bigObjectDictionary)
    if (BigObject* b = big.get(); b && b->LeftTopPosition() == matrix) b->SetHighlight(value);
  for (auto& g : gears)
    if (Gear* gear = g.get()) gear->SetHighlight(matrix, value);
}
