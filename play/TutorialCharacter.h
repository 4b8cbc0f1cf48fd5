#pragma once
// The tutorial character: named animations played on its animator (its idle loop while a tutorial
// chapter shows it, the few-moves and clear reactions for the scene's animation events).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

class TutorialCharacter : public engine::Component {
 public:
  std::string idle = "idle", idle2 = "idle2", moveWarring = "moveWarring", missionClear = "missionClear",
              idle_End = "idle_End", idle2_End = "idle2_End", tutorial = "tutorial";
  // The animation playing and whether it loops; "" before the first.
  std::string playing;
  bool looping = false;

  void Init();
  void PlayIdleAnimation();
  void PlayMoveWarringAnimation();
  void PlayClearAnimation();

 protected:
  void Start() override { Init(); }

 private:
  void Play(const std::string& name, bool loop);
  engine::Ref<engine::Animator> animator_;
  bool cached_ = false;
};
