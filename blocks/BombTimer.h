#pragma once
// The turn counter shown on a time bomb.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class WorldText;
}
class TextOutline;

class BombTimer : public engine::Component {
 public:
  int Turn = 0;
  engine::Ref<engine::WorldText> TurnText;
  engine::Ref<engine::WorldText> meshRenderer;   // the text is its own renderer
  engine::Ref<TextOutline> Outline;
  int sortingOrder = 402;

  void SetTurn(int turn);
  // Lifted above the tutorial dimmer, or at rest just over its piece.
  void SetHighlight(bool value);
  // Takes the outline copies away before the counter goes back to the pool.
  void Clear();
};
