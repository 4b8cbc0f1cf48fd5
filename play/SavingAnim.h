#pragma once
// The saving box's part of the clear popup: coins for the stars newly earned on a stage (30, 60 and 90 for the
// first, second and third star, up to the box's capacity). The coins are credited in one write at the clear;
// the flights and the gauge's count only show them, so leaving the popup early loses nothing.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SavingBoxStatus;

class SavingAnim : public engine::Component {
 public:
  engine::Ref<engine::GameObject> missionClearPopup;  // told "RewardAnimationEnd" when the coins have landed
  engine::Ref<engine::Transform> firstStar, secondStar, thirdStar, savingBoxTransform;
  engine::Ref<SavingBoxStatus> boxStatus;
  int beforeStar = 0;
  int getStar = 0;

  // Coins per newly earned star with the box at `inBox` (index 0 for star 1); 0 for a star that pays nothing.
  static std::array<int, 3> CoinsForStars(int beforeStar, int getStar, int inBox);
  // Credits the coins of this clear once; later calls credit nothing. Returns the coins credited by this call.
  int CreditAtClear(int BeforeStar, int GetStar);
  // After the star animation: credits (when not done yet) and shows the coins flying into the box.
  void StartAnim(int BeforeStar, int GetStar);

 private:
  engine::Sequence AnimationCoroutine();
  engine::Sequence CoinMove(engine::Ref<engine::GameObject> coin, engine::Vector3 from, engine::Vector3 to);
  bool credited_ = false;
  std::array<int, 3> paid_{};
};
