#include "blocks/BombTimer.h"

#include "engine/render/WorldText.h"

void BombTimer::SetTurn(int turn) {
  Turn = turn;
  if (auto* t = TurnText.get()) t->SetText(std::to_string(turn));
}

void BombTimer::SetHighlight(bool value) {
  sortingOrder = value ? 1402 : 402;
  if (auto* t = TurnText.get()) t->SetSortingOrder(sortingOrder);
}
