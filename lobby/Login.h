#pragma once
// The sign-in choices: only the game-services one is offered, the other is hidden as soon as it is made.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Login : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _googleObj;
  engine::Ref<engine::GameObject> _appleObj;

 protected:
  void Start() override {
    if (engine::GameObject* other = _appleObj.get()) other->SetActive(false);
  }
};
