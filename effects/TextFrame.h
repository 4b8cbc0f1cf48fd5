#pragma once
// A frame-rate display, refreshed ten times a second and coloured by how smooth the game runs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class TextFrame : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _frameText;
  int _nowFrame = 0;
  float _timedelta = 0;

 protected:
  void Start() override;

 private:
  engine::Sequence Show();
};
