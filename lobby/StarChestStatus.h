#pragma once
// The world map's star gauge: every 20 stars beyond the chests already opened make one chest due.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "core/Singleton.h"

class PopupManager;
namespace engine {
class Animator;
}

class StarChestStatus : public Singleton<StarChestStatus> {
 public:
  engine::Ref<engine::ui::Image> StarGauge;
  engine::Ref<engine::ui::Text> StarText;
  engine::Ref<PopupManager> popupManager;
  engine::Ref<engine::ui::Button> chestButton;
  engine::Ref<engine::Animator> chestAnimator;
  int _totalStar = 0;
  int _boxColumnCount = 0;
  int showStarCount = 0;
  int showRemainStarCount = 20;

  void SwitchingBoxButton();
  void OpenStarChest();
  bool ChestEnabled() const { return chestButton && chestButton->interactable(); }

  // Whether the profile has a chest due: stars beyond 20 per opened chest reach 20.
  static bool ChestDue();

 protected:
  void Start() override;
  void Update() override;
};
