#pragma once
// A gold display: keeps its own shown value and, when refreshed, counts it toward the balance so that awarded
// coins visibly add up. The popup host keeps the counters it refreshes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine::ui {
class Text;
}

class UserGold : public engine::Component {
 public:
  static constexpr float kCountTime = 0.8f;

  engine::Ref<engine::ui::Text> UserGoldText;
  int MyGold = 0;

  void Goldsynchronization();
  void GoldFixed();
  void GetRewardGold(int num);
  void SetRewardGold(int num);
  engine::Sequence ProductionEvent(float time);
  // Stops the running count, when there is one.
  void StopCount();
  bool counting() const { return count_.IsRunning(); }

  // State of the running count.
  float time = 0;
  bool _isGoldAdd = false;
  int differenceGold = 0;
  int tempGold = 0;

 protected:
  void Start() override;

 private:
  void Show();
  engine::SequenceHandle count_;
};
