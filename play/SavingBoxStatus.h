#pragma once
// The saving box's gauge: shows the coins in the box, holding back those still flying in.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SavingBoxStatus : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> statusText;
  engine::Ref<engine::ui::Image> gaugeImage;
  engine::Ref<engine::ui::Image> savingBoxImage;
  int savingCoin = -1;
  int addSavingCoin = 0;
  bool isAnimationCoroutine = false;

  void AddSavingCoin(int value);
  void SavingAnimation(int value) { StartSequence(SavingCoinCoroutine(value)); }
  void ShowParticle();
  void Redraw(int value);

 protected:
  void Start() override { StartSequence(CheckCoroutine()); }

 private:
  engine::Sequence CheckCoroutine();
  engine::Sequence SavingCoinCoroutine(int value);
};
