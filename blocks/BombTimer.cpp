/*
 * Keeps a turn number and a sorting order and passes them on to the counter's text and outline,
 * skipping whichever of the two is gone.
 */
#include "blocks/BombTimer.h"

#include "effects/TextOutline.h"
#include "engine/render/WorldText.h"

void BombTimer::SetTurn(int turn) {
  Turn = turn;
  if (auto* t = TurnText.get()) t->SetText(std::to_string(turn));
}

void BombTimer::SetHighlight(bool value) {
  sortingOrder = value ? 1402 : 402;
  if (auto* t = TurnText.get()) t->SetSortingOrder(sortingOrder);
  if (auto* o = Outline.get()) o->correctionValue = value ? 1000 : 0;
}

void BombTimer::Clear() {
  if (auto* o = Outline.get(); o && !o->isDead) o->Dead();
}
