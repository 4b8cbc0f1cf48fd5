#pragma once
// On each booster animation: tells the popup host while a booster animation plays, so the back key and the
// pause button wait for it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PopupManager;

class CashItemUseing : public engine::Component {
 public:
  engine::Ref<PopupManager> Manager;
  void StartItemAnimation();
  void EndItemAnimation();

 protected:
  void Awake() override;
};
