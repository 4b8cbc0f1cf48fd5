#pragma once
// A gold counter on screen. It keeps its own shown value and, when told, counts it toward the player's balance,
// so that awarded coins visibly add up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class UserGold : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> UserGoldText;
  int MyGold = 0;

  // Counts toward the balance over 0.8 s (only with a profile and while active); a running count restarts.
  void Goldsynchronization();
  // Shows the balance at once.
  void GoldFixed();
  void GetRewardGold(int num);
  void SetRewardGold(int num);
  // Stops a running count where it is.
  void StopCount();
  bool counting() const { return counting_; }

 protected:
  void Start() override;

 private:
  engine::Sequence ProductionEvent(float time);
  void Show();
  engine::SequenceHandle count_{};
  bool counting_ = false;
};
