#pragma once
// The stage scene's "Auto" button: switches the automatic mode, in which the turn loop plays by itself and
// every clear or fail starts the next attempt; the label beside it lists the stages the mode walks through.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

class TemporaryScript : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;  // "Auto " and the stage list; shown while the mode is on
  int Count = 0;                       // list length last shown

  void OnClickAuto();

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowLabel(bool on);
};

// The button and its label on the stage's display, bottom left.
TemporaryScript& BuildTemporaryScript(engine::GameObject& display);
