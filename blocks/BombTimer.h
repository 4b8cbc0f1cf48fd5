#pragma once
// The turn counter shown on a time bomb.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class WorldText;
}

class BombTimer : public engine::Component {
 public:
  int Turn = 0;
  engine::Ref<engine::WorldText> TurnText;
  int sortingOrder = 402;

  void SetTurn(int turn);
  void SetHighlight(bool value);
  void Clear() {}
};
