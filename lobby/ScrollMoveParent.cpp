/*
 * Fills one shelf with stage buttons and decorations, then reuses them for other stages.
 * CreateButtons lays the slots out once; PositionChange works out a new first stage, and
 * ChangeButtons renumbers and restyles the buttons from it. DecoButton holds the shelf's own
 * decorations first and the fillers for missing stages after them, with DecoButtonTotalCount
 * marking the border.
 */
#include "lobby/ScrollMoveParent.h"

#include <cmath>

#include "core/PlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lobby/DynamicScrollList_Pebblin.h"
#include "lobby/StageButton.h"
#include "play/StageManager.h"

using namespace engine;

namespace {
ui::Image* DecoImage(GameObject& deco) { return deco.GetComponentInChildren<ui::Image>(true); }
}  // namespace

int ScrollMoveParent::GetButtonCount() const {
  int n = 0;
  for (ButtonKined k : myButtons) n += k == ButtonKined::Button;
  return n;
}

void ScrollMoveParent::CreateButtons() {
  if (!buttonList.empty()) return;
  if (auto* rt = gameObject().GetComponent<RectTransform>()) deskSize = rt->size();
  if (myButtons.empty()) {
    Log::Once("shelf-empty", LogLevel::Warning, "ScrollMoveParent: a shelf without slots");
    return;
  }
  // A 1000 wide shelf with a padding of 50 and 5 slots gets a spacing of 180. Half the width is
  // taken off each position below, so button slot 0 stands at -450 and slot 4 at 270.
  mSpacingX = (deskSize.x - 2 * mPadding.x) / float(myButtons.size());
  DynamicScrollList_Pebblin* list = scrollList.get();
  for (size_t j = 0; j < myButtons.size(); ++j) {
    const ButtonKined kind = myButtons[j];
    if (kind != ButtonKined::Button) {
      GameObject* deco = Instantiate(decoObject, &transform(), true);
      if (!deco) continue;
      const int d = int(kind);
      if (ui::Image* image = DecoImage(*deco); image && list) image->SetSprite(list->GetDecoImage(d - 1));
      DecoButton.emplace_back(deco);
      deco->transform().SetLocalPosition(
          {DecoPadding.x + mSpacingX * float(j) - deskSize.x * 0.5f, DecoPadding.y, 0});
      if (auto* a = deco->GetComponent<Animator>()) a->SetInteger("Kind", d);
      // Must rise with DecoButton here and stay put in CreateEmptyButton, since ChangeButtons
      // takes the entries from this index on as fillers.
      ++DecoButtonTotalCount;
    } else {
      GameObject* go = Instantiate(stageButton, &transform(), true);
      auto* b = go ? go->GetComponent<StageButton>() : nullptr;
      if (!b) continue;
      buttonList.emplace_back(b);
      go->transform().SetLocalPosition({mPadding.x + mSpacingX * float(j) - deskSize.x * 0.5f, mPadding.y, 0});
    }
  }
}

GameObject* ScrollMoveParent::CreateEmptyButton(Vector3 MyPos) {
  GameObject* deco = Instantiate(decoObject, &transform(), true);
  if (!deco) return nullptr;
  if (ui::Image* image = DecoImage(*deco); image && scrollList.get())
    image->SetSprite(scrollList->GetDecoImage(Random::Range(0, 2)));
  DecoButton.emplace_back(deco);
  deco->transform().SetLocalPosition({MyPos.x, DecoPadding.y, 0});
  return deco;
}

void ScrollMoveParent::PositionChange(int Value) {
  if (buttonList.empty() || !buttonList.front().get() || !scrollList.get()) return;
  const int f = buttonList.front()->_getStageNum();
  const int cycle = scrollList->SaveToTotalButtonCount;
  // Jumps by one whole cycle: with a first stage of 61 and a cycle of 60, a Value of 0 gives 1 and
  // other values give 121.
  ChangeButtons(Value != 0 ? f + cycle : f - cycle);
}

void ScrollMoveParent::ChangeButtons(int FirstStage) {
  DynamicScrollList_Pebblin* list = scrollList.get();
  const bool past = FirstStage < 0 || FirstStage > StageManager::TotalStage;
  for (auto& d : DecoButton)
    if (GameObject* deco = d.get()) {
      deco->SetActive(!past);
      // Index 1 is the picture of kind 2, as CreateButtons uses d - 1. Fillers are made without a
      // Kind, so this is where one with that picture gets it.
      if (!past && list)
        if (ui::Image* image = DecoImage(*deco); image && image->sprite() && image->sprite() == list->GetDecoImage(1))
          if (auto* a = deco->GetComponent<Animator>()) a->SetInteger("Kind", 2);
    }
  // The loop above may have switched fillers on too, so they go off again here; a slot that still
  // needs one turns it on below.
  for (size_t i = size_t(DecoButtonTotalCount); i < DecoButton.size(); ++i)
    if (GameObject* filler = DecoButton[i].get()) filler->SetActive(false);

  PlayerData* data = PlayerData::GetInstance();
  const int present = data ? data->PresentLevel() : 0;
  for (size_t i = 0; i < buttonList.size(); ++i) {
    StageButton* b = buttonList[i].get();
    if (!b) continue;
    // Decoration slots take no stage number: i counts buttons, not slots.
    const int n = FirstStage + int(i);
    b->Set_getStageNum(n);
    b->gameObject().SetName("ShelfStage_" + std::to_string(n));  // scripts press a stage by name
    if (list) b->SetMission(list->GetMissionSprite(n));
    // A reward box waits only on a stage that is a multiple of 15 and not yet cleared.
    if (GameObject* box = b->SetRewardBox(); box && (n % 15 != 0 || n <= present)) {
      if (list) list->returnRewardBox(box);
      b->SetRewardBox(nullptr);
    }
    GameObject& go = b->gameObject();
    if (n > present + 1 || n == present + 1) {
      if (n > StageManager::TotalStage) {
        go.SetActive(false);
        GameObject* filler = nullptr;
        const Vector3 at = go.transform().localPosition();
        for (auto& d : DecoButton)
          // A filler stands on the decoration row under the button's slot.
          if (GameObject* deco = d.get(); deco && std::fabs(deco->transform().localPosition().x - at.x) <= 1 &&
                                          std::fabs(deco->transform().localPosition().y - DecoPadding.y) <= 1)
            filler = deco;
        // Reusing the filler left by an earlier call keeps fillers from piling up at the same
        // slot.
        if (filler)
          filler->SetActive(true);
        else
          CreateEmptyButton(at);
      } else {
        go.SetActive(true);
      }
    }
    // With present at 41, stage 43 is locked, 42 is next to play, and 41 and below count as
    // cleared.
    if (n > present + 1) {
      b->ReleaseTint();
      b->SetButtonSprite(list ? list->GetStageSprites(0) : nullptr);
      b->SetStars(nullptr);
      b->ApplyColorSet(2);
      b->SetInteractable(list && list->StageOpen);
    } else if (n == present + 1) {
      b->SetButtonSprite(list ? list->GetStageSprites(1) : nullptr);
      b->SetInteractable(true);
      if (GameObject* tint = list ? list->GetTintObj() : nullptr) {
        tint->transform().SetParent(&b->transform(), true);
        tint->transform().SetAsLastSibling();
        tint->SetActive(true);
        b->SetTint(tint);
        tint->transform().SetLocalPosition({0, 0, 0});
      }
      b->SetStars(nullptr);
      b->ApplyColorSet(1);
    } else {
      // Moving back can give numbers below 0, such as 1 - 60 = -59; those buttons are hidden.
      go.SetActive(n >= 0);
      b->ReleaseTint();
      b->SetButtonSprite(list ? list->GetStageSprites(1) : nullptr);
      b->SetInteractable(true);
      b->ApplyColorSet(0);
      // A count of 3 gives index 2; counts of 1 and 0 both give 0, and no profile gives -1.
      if (list)
        b->SetStars(list->GetStarSprites(data ? std::max(data->GetLevelStartCount(n), 1) - 1 : -1));
    }
  }
}
