#pragma once
// The world map's roulette button: resets the day's two spins on a new calendar day and hides itself when no
// spin is left.
#include "engine/core/Component.h"

class RouletteStatus : public engine::Component {
 public:
  bool _isDailayRoulette = false;
  bool _isAdsRoulette = false;

  void OnClickButton();

 protected:
  void Start() override;
  void Update() override;
};
