#pragma once
// A stage asked for on the command line is opened as soon as the lobby is up; otherwise the player picks one
// on the world map.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PopupManager;

class NextStageButton : public engine::Component {
 public:
  static inline int startupStage = 0;  // a stage to open right after start-up (0: none)

  engine::Ref<PopupManager> popupManager;

  // The next stage to play.
  static int NextStage();
  void OnClickNextStage();

 protected:
  void Start() override;

 private:
  void Enter(int stage);
  bool entering_ = false;
};
