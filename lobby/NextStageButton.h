#pragma once
// The lobby's way into a stage until the world map is built: once the intro is done (or at once when the
// lobby is entered again) it shows a button for the next stage to play (the highest cleared + 1); Play on
// the intro leads there by itself as soon as no popup is open. A stage asked for on the command line is
// opened as soon as the lobby is up.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class PopupManager;

class NextStageButton : public engine::Component {
 public:
  static inline int startupStage = 0;  // a stage to open right after start-up (0: none)

  engine::Ref<PopupManager> popupManager;
  engine::Ref<engine::GameObject> button;  // hidden while the intro shows
  engine::Ref<engine::ui::Text> label;

  // The next stage to play.
  static int NextStage();
  void OnClickNextStage();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Enter(int stage);
  bool introRunning_ = false;  // the intro was up when the lobby started; Play leads on to the stage
  bool entering_ = false;
};
