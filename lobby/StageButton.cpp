/*
 * Holds the behaviour of a stage button: setting its look from outside, and starting its stage on
 * a press. The setters skip parts that are not assigned, so the same class serves buttons with
 * fewer children. A normal start passes the number to the PopupManager before asking it for
 * GameScene.
 */
#include "lobby/StageButton.h"

#include <algorithm>
#include <string>

#include "core/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/PopupManager.h"
#include "play/StageManager.h"

using namespace engine;

// A button with a star child keeps the number it was given. Without one it takes the level after
// PresentLevel, capped at TotalStage: level 4 gives stage 5, and the last level gives the last
// stage again.
void StageButton::Start() {
  // The lobby's main Play button: the next stage, without renumbering its label.
  if (_childStars.get()) return;
  if (PlayerData* data = PlayerData::GetInstance())
    _stageNum = std::min(data->PresentLevel() + 1, StageManager::TotalStage);
}

void StageButton::StageStart() {
  GameObject* go = GameObject::Find("PopupManager");
  PopupManager* host = go ? go->GetComponent<PopupManager>() : nullptr;
  if (!host) {
    Log::Warning("StageButton: no PopupManager; stage " + std::to_string(_stageNum) + " not started");
    return;
  }
  Log::Info("lobby: stage " + std::to_string(_stageNum));
  // The number has to be handed over before the loading call, which does not carry it.
  host->InputStageNumber(_stageNum);
  host->CallLoadingTutorialPop("GameScene", 0);
}

// Passes no stage number, so _stageNum plays no part in this start.
void StageButton::GameSceneStart() {
  if (PopupManager* host = PopupManager::Find()) host->CallLoadingTutorialPop("GameScene", 0);
}

void StageButton::EditorSceneStart() {
  // Kept in a static member, so it is set before the scene changes and does not depend on this
  // button.
  StageManager::StageNumber = _stageNum;
  SceneManager::LoadScene("PC_EditorScene");
}

void StageButton::FastStageStart() { StartSequence(SceneChange()); }

Sequence StageButton::SceneChange() { co_await EndOfFrame{}; }

void StageButton::Set_getStageNum(int num) {
  _stageNum = num;
  if (auto* text = stageNumberText.get()) text->SetText(std::to_string(num));
}

// A null sprite means no stars: the picture is hidden and keeps its old sprite.
void StageButton::SetStars(const SpritePtr& star) {
  ui::Image* stars = _childStars.get();
  if (!stars) return;
  if (star) {
    stars->SetSprite(star);
    stars->gameObject().SetActive(true);
  } else {
    stars->gameObject().SetActive(false);
  }
}

void StageButton::SetMission(const SpritePtr& mission) {
  if (auto* icon = _childMission.get()) {
    icon->SetSprite(mission);
    icon->gameObject().SetActive(mission != nullptr);  // a picture without a sprite would draw a white square
  }
}

void StageButton::SetButtonSprite(const SpritePtr& sprite) {
  if (auto* image = buttonImage.get()) image->SetSprite(sprite);
}

// Null only clears the reference; a box attached earlier is neither hidden nor moved.
void StageButton::SetRewardBox(GameObject* box) {
  stageRewardBox = Ref<GameObject>(box);
  if (!box) return;
  // Read before the box becomes a child, so that it can be placed directly after the number text.
  // With no text the index is -1 and the order is left alone.
  int textIndex = stageNumberText.get() ? stageNumberText->transform().siblingIndex() : -1;
  box->transform().SetParent(&transform(), true);
  box->SetActive(true);
  Vector2 size = gameObject().GetComponent<RectTransform>() ? gameObject().GetComponent<RectTransform>()->size()
                                                             : Vector2{0, 0};
  // Offset from the button's size: 100 by 100 gives x = 43 and y = -67.5.
  box->transform().SetLocalPosition({0.5f * size.x - 7, -0.675f * size.y, 0});
  if (textIndex >= 0) box->transform().SetSiblingIndex(textIndex + 1);
}

// 0 selects the before colours, 1 the now colours, and any other number the future ones. The order
// is text, shadow, outline, and ApplyColorSet relies on it.
std::vector<Color> StageButton::GetTextColors(int num) const {
  const TextColorList& c = num == 0 ? beforeTextColorList : num == 1 ? nowTextColorList : futureTextColorList;
  return {c.MainColorText, c.TextShadowColor, c.TextOutlineColor};
}

// Hides the tint and forgets it, but only while it is still a child of this button.
void StageButton::ReleaseTint() {
  GameObject* tint = obj_Tint.get();
  if (!tint) return;
  // A tint that has moved to another button is that button's now.
  if (tint->transform().parent() != &transform()) return;
  tint->SetActive(false);
  obj_Tint = Ref<GameObject>();
}

void StageButton::ApplyColorSet(int k) {
  std::vector<Color> c = GetTextColors(k);
  // Crossed on purpose: the outline takes the shadow colour and the shadow the outline colour.
  if (auto* text = stageNumberText.get()) text->SetColor(c[0]);
  if (auto* outline = stageNumberOutline.get()) outline->SetEffectColor(c[1]);
  if (auto* shadow = stageNumberShadow.get()) shadow->SetEffectColor(c[2]);
}

void StageButton::SetInteractable(bool on) {
  if (auto* button = gameObject().GetComponent<Button>()) button->SetInteractable(on);
}

Animator* StageButton::animator() const { return gameObject().GetComponent<Animator>(); }

void StageButton::SetTrigger(const char* name) {
  if (Animator* a = animator()) a->SetTrigger(name);
}
