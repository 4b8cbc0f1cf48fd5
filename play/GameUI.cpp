/*
 * Turns the stage's calls into changes on the display: text, icons, active flags, animator
 * triggers and particles. A mission slot runs through SetMissionImage, which opens it,
 * SetMissionCount, which updates it, and SetMissionCheck, which swaps the number for a check mark.
 * The popup methods hand their request on to popupManager and keep nothing themselves. The class's
 * own memory is the isReward_PlayItem flag and the list of star bursts asked for.
 */
#include "play/GameUI.h"

#include "core/SoundManager.h"
#include "effects/ParticleManager.h"
#include "engine/io/Log.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/PopupManager.h"
#include "play/StageManager.h"

namespace {
// Index -1, or index 3 in a list of three, gives null just as an empty reference does, so callers
// need a single test.
template <class V>
auto* At(const V& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
}
void Show(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}
// Switches the whole object that carries the component, so anything else on that object appears or
// disappears with it.
template <class C>
void ShowOwner(C* c, bool active) {
  if (c) c->gameObject().SetActive(active);
}
void SetText(engine::ui::Text* t, std::string s) {
  if (t) t->SetText(std::move(s));
}
}  // namespace

void GameUI::SetMoveCount(int count) { SetText(moveCountText.get(), std::to_string(count)); }

void GameUI::SetStageNumber(int number) {
  SetText(stageNumberText.get(), std::to_string(number));
  SetText(stageNumberText_Test.get(), std::to_string(number));
}

void GameUI::SetScore(int score) { SetText(scoreText.get(), std::to_string(score)); }

// Opens a slot afresh: icon and number on, check mark off. This is the one method here that takes
// a check mark away again, so it has to come before the counts of a new mission. Without an icon
// at this index the number and check stay as they were.
void GameUI::SetMissionImage(int index, std::shared_ptr<const engine::Sprite> sprite) {
  Image* image = At(missionImages, index);
  if (!image) return;
  image->SetSprite(std::move(sprite));
  ShowOwner(image, true);
  ShowOwner(At(missionCounts, index), true);
  Show(At(missionChecks, index), false);
}

// A count of 3 shows "3"; a count of 0 ends the slot through SetMissionCheck, which hides the
// number just written. A slot without a number text returns early and gets no check mark from
// here.
void GameUI::SetMissionCount(int index, int count) {
  Text* text = At(missionCounts, index);
  if (!text) return;
  Show(At(missionContainer, index), true);
  text->SetText(std::to_string(count));
  if (count == 0) SetMissionCheck(index);
}

void GameUI::SetMissionCheck(int index) {
  ShowOwner(At(missionCounts, index), false);
  Show(At(missionChecks, index), true);
}

void GameUI::ShowParticle_Mission(int index) {
  GameObject* effect = At(missionParticle, index);
  // An effect that is already active is left alone, so repeated calls do not switch it on again.
  if (effect && !effect->activeSelf()) effect->SetActive(true);
}

engine::Transform* GameUI::GetMissionTransform(int index) const {
  Image* image = At(missionImages, index);
  if (!image) image = At(missionImages, 0);
  return image ? &image->transform() : nullptr;
}

void GameUI::SetActiceFalse() {
  ShowOwner(moveCountText.get(), false);
  ShowOwner(scoreText.get(), false);
  for (auto& t : missionCounts) ShowOwner(t.get(), false);
  for (auto& i : missionImages) ShowOwner(i.get(), false);
  for (auto& c : missionContainer) Show(c.get(), false);
}

void GameUI::GameClear() {
  for (auto& o : fadeoutWhenGameClear) Show(o.get(), false);
}

void GameUI::SetSkipText(bool show) { Show(skipTextObject.get(), show); }

void GameUI::SetScoreBar(float ratio) {
  if (scoreBar) scoreBar->SetFillAmount(ratio);
}

// The position is recorded before the particle manager is looked up, so the list also holds bursts
// asked for in a scene that has no manager.
void GameUI::StarBurst(engine::Vector3 position) {
  starBurstsShown.push_back(position);
  if (ParticleManager* particles = ParticleManager::GetInstance()) particles->CreateStarPartice(position);
}

// Swaps the marker for the lit star with the same index, so stars and starBursts must be kept in
// the same order. Without a marker at n there is no burst, no lit star and no sound.
void GameUI::StarOn(int n) {
  GameObject* star = At(stars, n);
  if (!star) return;
  StarBurst(star->transform().position());
  star->SetActive(false);
  Show(At(starBursts, n), true);
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->GetStarInPlay);
}

void GameUI::MoveStarOn() {
  if (moveCount) StarBurst(moveCount->position());
}

// The order of the arguments is the order of the itemCounts slots. Counts of 3, 0, 1 and 0 read
// "3", "+", "1" and "+", so an empty booster shows a plus instead of a zero.
void GameUI::SetItemCount(int hammer, int cross, int bomb, int color) {
  const int counts[] = {hammer, cross, bomb, color};
  for (int i = 0; i < 4; ++i) SetText(At(itemCounts, i), counts[i] == 0 ? "+" : std::to_string(counts[i]));
}

void GameUI::OnItemOutline(int n) {
  // Clearing every outline first keeps at most one lit; an n outside the list therefore ends with
  // none lit.
  OffItemOutline();
  Show(At(itemOutlines, n), true);
}

void GameUI::OffItemOutline() {
  for (auto& o : itemOutlines) Show(o.get(), false);
}

void GameUI::ShowReward_PlayAdButton() {
  // The rewarded booster button and its offer come with the ads screens; the trigger is all the display does.
  if (GameObject* button = reward_PlayItemObj.get())
    if (auto* anim = button->GetComponent<engine::Animator>()) anim->SetTrigger("Show");
}

// The warning goes to the popup host on every call, but the reward button is offered once, until
// something resets isReward_PlayItem. On that first call a hidden button is activated, then gets
// "Show" and "Impact"; one already visible gets "Impact" alone.
void GameUI::ShowFiveCountPopup() {
  if (popupManager) popupManager->OnMoveWarring();
  if (isReward_PlayItem) return;
  if (GameObject* button = reward_PlayItemObj.get()) {
    if (!button->activeSelf()) {
      button->SetActive(true);
      ShowReward_PlayAdButton();
    }
    if (auto* anim = button->GetComponent<engine::Animator>()) anim->SetTrigger("Impact");
  }
  isReward_PlayItem = true;
}

void GameUI::ShowFiveCountAnim() {
  if (stageMoveCountAnim) {
    engine::Log::Info("move counter warns");
    stageMoveCountAnim->SetTrigger("Warring");
  }
}

void GameUI::ShowVictoryPopup() {
  if (popupManager) popupManager->OnCongratulationClear();
}
void GameUI::ShowClearPopup(int starCount) {
  // The popup is asked for at least one star: 0 becomes 1, while 2 stays 2.
  if (popupManager) popupManager->OnMissionClear(starCount == 0 ? 1 : starCount, 0);
}
void GameUI::ShowFailPopup(int count) {
  if (popupManager) popupManager->OnBuyToRemainMove(count);
}
void GameUI::ShowMissionFail() {
  if (popupManager) popupManager->OnMissionFail();
}
void GameUI::ShowAddMoveCountPopup(int type) {
  if (popupManager) popupManager->OnClickMovePlus(type);
}
void GameUI::ShowItemPopup(int n) {
  if (popupManager) popupManager->OnClickUseItem(n);
}
void GameUI::ClickBuyItem(int n) {
  if (popupManager) popupManager->OnClickBuyItem(n);
}
void GameUI::ShowShufflePopup() {
  if (popupManager) popupManager->OnShufflePop();
}
void GameUI::ShowComboPopup(int n) {
  if (popupManager) popupManager->OnComboPop(n);
}
void GameUI::OnClickPause() {
  if (popupManager) popupManager->OnGamePause();
}
void GameUI::CancelItem() {
  if (popupManager) popupManager->OnBackKey();
}
void GameUI::CallLoadingTutorialPop(const std::string& scene, int image) {
  if (popupManager) popupManager->CallLoadingTutorialPop(scene, image);
}

void GameUI::OnDestroy() {
  // The comparison matters when another display has already registered itself: its entry must
  // survive the end of this one.
  if (StageManager* sm = StageManager::GetInstance())
    if (sm->screens == this) sm->screens = nullptr;
}
