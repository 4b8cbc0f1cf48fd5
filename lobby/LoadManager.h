#pragma once
// The loading scene's sequence: starts the services one after another behind the bar while the lobby
// loads in the background, then lets the lobby take over.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "lobby/LoadingBarController.h"

class LoadManager : public engine::Component {
 public:
  engine::Ref<LoadingBarController> LoadingGauge;

 protected:
  void Start() override { StartSequence(GoToNextSceneCoroutine()); }

 private:
  engine::Sequence GoToNextSceneCoroutine();
  // Clears nothing: gives the bar a target and waits until it says it is there.
  engine::Sequence WaitForBar(int percent);
};
