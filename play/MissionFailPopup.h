/*
 * Declares the popup that lists a lost stage's missions and lets the player go home, replay or
 * open the shop.
 */
#pragma once
// The end of a lost stage: the missions that were left, and the ways out (Home, Replay).
#include <vector>

#include "engine/core/Ref.h"
#include "play/PopupSetting.h"

class UserGold;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class MissionFailPopup : public PopupSetting {
 public:
  // This list and the next two run in parallel: index i is the same mission slot in each. The
  // length of this one limits how many missions are shown.
  std::vector<engine::Ref<engine::ui::Image>> _failMissionImages;
  std::vector<engine::Ref<engine::ui::Text>> _failMissionTexts;
  std::vector<engine::Ref<engine::GameObject>> _failMissionCheckMark;
  std::vector<engine::Ref<engine::GameObject>> ParticleObj;
  engine::Ref<UserGold> Gold;
  const std::vector<engine::Ref<engine::ui::Image>>& FailMissionImage() const { return _failMissionImages; }
  const std::vector<engine::Ref<engine::ui::Text>>& FailMissionTexts() const { return _failMissionTexts; }

  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void PressedBackKey() override { OnClickGoMain(); }
  void OnClickGoMain();
  void OnClickRePlay();
  void OnClickShopButton();

 protected:
  void Start() override { OnPopupSetting(); }

 private:
  // Set by the first way out taken; later ones see it and return.
  bool leaving_ = false;
};
