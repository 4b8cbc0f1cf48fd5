/*
 * Fills the lost-stage popup from the stage's mission list, then leaves the scene by Home or
 * Replay. Start calls OnPopupSetting, which pauses the music, draws one slot per mission, locks
 * block swapping and logs the failure. Both exits and the automatic mode's jump to the next stage
 * share the leaving_ flag, so one popup asks for a single scene change.
 */
#include "play/MissionFailPopup.h"

#include <string>

#include "blocks/BlockManager.h"
#include "blocks/SpriteContainer.h"
#include "core/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/UserGold.h"
#include "play/EditorAutoMode.h"
#include "play/PopupManager.h"
#include "play/StageManager.h"

void MissionFailPopup::OnPopupSetting() {
  PopupManager* host = PopupManager::Find();
  if (host) host->SetNotchHighlight(true);
  if (SoundManager* sound = SoundManager::GetInstance()) {
    sound->PauseBGM();
    sound->Play(sound->FailPopup);
  }
  StageManager* stage = StageManager::GetInstance();
  engine::GameObject* holder = engine::GameObject::Find("SpriteContainer");
  SpriteContainer* sprites = holder ? holder->GetComponent<SpriteContainer>() : nullptr;
  size_t count = 0;
  if (stage) {
    const auto& missions = stage->GetMissions();
    // A stage with more missions than slots shows the slots it has.
    count = std::min(missions.size(), _failMissionImages.size());
    // With 3 missions and 4 image slots, count is 3: slots 0 to 2 are filled here and the loop
    // further down hides slot 3.
    for (size_t i = 0; i < count; ++i) {
      const MissionKind& m = missions[i];
      engine::ui::Image* image = _failMissionImages[i].get();
      if (image) {
        // A NORMAL mission is tied to a colour, so its picture needs the colour as well; for other
        // kinds the ID is enough.
        if (sprites) image->SetSprite(m.ID == EID::NORMAL ? sprites->GetSpriteOrNull(EID::NORMAL, m.color, 1)
                                                        : sprites->GetMissionImage(m.ID));
        image->gameObject().SetActive(true);
      }
      // The text and check lists may be shorter than the image list, so each gets its own bounds
      // test.
      engine::ui::Text* text = i < _failMissionTexts.size() ? _failMissionTexts[i].get() : nullptr;
      engine::GameObject* check = i < _failMissionCheckMark.size() ? _failMissionCheckMark[i].get() : nullptr;
      // A count of 0 means the mission was met, and the check mark replaces the text. A count of 7
      // shows "X 7" without a mark.
      if (m.count != 0) {
        if (text) {
          text->SetText("X " + std::to_string(m.count));
          text->gameObject().SetActive(true);
        }
        if (check) check->SetActive(false);
      } else {
        if (text) text->gameObject().SetActive(false);
        if (check) check->SetActive(true);
      }
    }
  }
  // Without a stage, count is still 0 and this hides every slot image.
  for (size_t i = count; i < _failMissionImages.size(); ++i)
    if (engine::ui::Image* image = _failMissionImages[i].get()) image->gameObject().SetActive(false);
  if (BlockManager* blocks = BlockManager::GetInstance()) blocks->IsSwapAble = false;
  engine::Log::Info("stage " + std::to_string(StageManager::StageNumber) + " failed");
  const bool automatic = EditorAutoModeControll::_isAutoMode;
  engine::sdk::Analytics::LogEvent(automatic ? "Auto_Stage_Fail" : "Stage_Fail",
                                   {{"StageNumber", std::to_string(StageManager::StageNumber)}});
  if (host) host->GoldAdd(Gold.get());
  // A board that could not be reshuffled ends the attempt here; the automatic mode goes on as after any fail.
  if (automatic && !leaving_) {
    // Set before the jump, so a Home or Replay tap that comes later returns at once.
    leaving_ = true;
    EditorAutoModeControll::NextStageSceneAttempt();
  }
}

void MissionFailPopup::OffPopupSetting() {
  PopupManager* host = PopupManager::Find();
  if (host) {
    host->SetNotchHighlight(false);
    host->GoldRemove(Gold.get());
  }
  OnClickGoMain();
}

void MissionFailPopup::OnClickGoMain() {
  if (leaving_) return;
  leaving_ = true;
  for (const auto& p : ParticleObj)
    if (engine::GameObject* go = p.get()) go->SetActive(false);
  if (PopupManager* host = PopupManager::Find()) host->CallLoadingTutorialPop("MainScene", 100);
  OnButtonClick();
}

void MissionFailPopup::OnClickRePlay() {
  if (leaving_) return;
  // Home tests the same flag, so the second of two quick taps on either button does nothing.
  leaving_ = true;
  PopupManager* host = PopupManager::Find();
  if (host) {
    host->GoldRemove(Gold.get());
    host->CallLoadingTutorialPop("GameScene", 0);
  }
  OnButtonClick();
}

void MissionFailPopup::OnClickShopButton() {
  if (PopupManager* host = PopupManager::Find()) host->OnClickShopPlayButton();
}
