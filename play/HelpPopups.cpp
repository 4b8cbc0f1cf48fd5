/*
 * Drives the help shown when a stage brings in something new, and the how-to-play pages.
 * HelpTopicOfStage turns a stage into a topic number, and TutoAnimController turns that number
 * into an animator trigger and a localized term. Both popups block swapping on the board while
 * open and release it on closing. In TutorialPopup the toggles lead: TutorialToggleStatus reacts
 * to one by switching its page and passing the term to the popup.
 */
#include "play/HelpPopups.h"

#include "blocks/BlockManager.h"
#include "core/SoundManager.h"
#include "effects/AnimationLightning.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "play/EditorAutoMode.h"
#include "play/PopupManager.h"

namespace {
constexpr const char* kTopicTerms[] = {
    "3Match", "4Match", "5Match_L", "5Match_T", "5Match_I", "Combine", "StoneTile", "Oak", "Relic", "Box", "Sand", "Grass",
    "Shield", "Nautilus", "Barricades", "Bubble", "Hat", "Gravity", "Prison", "Lamp", "Tunnel", "Anemone", "Rail", "Pearl",
    "Ice", "GiftBox", "Seaweeds", "Lemon", "Chameleon", "ColorBox", "Lava", "TimeBomb_Ice", "Potion", "Gear", "Gear"};
// HelpTopicTerm checks its argument against kTopics alone, so the table must have exactly that
// many entries or a valid topic could read past its end.
static_assert(sizeof(kTopicTerms) / sizeof(kTopicTerms[0]) == HelpPopups::kTopics);

struct StageTopic {
  int stage, topic;
};
// Stages are matched exactly: 11 gives topic 7, while 12 has no entry and gives -1. Not every
// topic has a stage; 15 and 19, for instance, are absent.
constexpr StageTopic kStageTopics[] = {{1, 0},   {2, 1},   {3, 2},   {4, 3},   {5, 4},   {6, 5},   {7, 6},   {11, 7},
                                       {16, 8},  {21, 9},  {26, 10}, {31, 11}, {36, 12}, {41, 13}, {46, 14}, {51, 16},
                                       {61, 17}, {81, 18}, {111, 20}, {121, 21}, {151, 22}, {181, 23}, {201, 24},
                                       {241, 25}, {271, 26}, {301, 27}, {321, 28}, {341, 29}, {361, 30}, {401, 31},
                                       {441, 32}, {501, 33}, {561, 34}, {641, 35}};

void Swapping(bool on) {
  if (BlockManager* bm = BlockManager::GetInstance()) bm->IsSwapAble = on;
}
void PopupClip() {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->Popup);
}
}  // namespace

const char* HelpTopicTerm(int topic) { return topic >= 0 && topic < HelpPopups::kTopics ? kTopicTerms[topic] : nullptr; }

int HelpTopicOfStage(int stage) {
  for (const StageTopic& s : kStageTopics)
    if (s.stage == stage) return s.topic;
  return -1;
}

// Ties event names to methods. The strings must match the names used by whatever raises the
// events, so renaming a method must leave its string alone.
void TutoAnimController::Awake() {
  BindEvent("OnTutorialPop", &TutoAnimController::OnTutorialPop);
  BindEvent("StartCorutine", &TutoAnimController::StartCorutine);
  BindEvent("RainbowAnimControll", &TutoAnimController::RainbowAnimControll);
  BindEvent("TimeBombStart", &TutoAnimController::TimeBombStart);
  BindEvent("TimeBombUpdate", &TutoAnimController::TimeBombUpdate);
}

// Topic 4 fires "Tutorial4" and shows the term "5Match_I". A number outside the table still fires
// its trigger but leaves the text as it was.
void TutoAnimController::OnWhatTutorial(int num) {
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger("Tutorial" + std::to_string(num));
  if (const char* term = HelpTopicTerm(num))
    if (auto* text = TutorialText.get()) text->SetTerm(term);
}

// Puts the help back to topic 0 and its toggle to on. The toggle keeps its x, while y and z return
// to 0.
void TutoAnimController::OnTutorialPop() {
  OnWhatTutorial(0);
  if (engine::ui::Toggle* toggle = MatchToggle.get()) {
    toggle->SetIsOn(true);
    engine::Transform& t = toggle->transform();
    t.SetLocalPosition({t.localPosition().x, 0, 0});
  }
}

void TutoAnimController::StartCorutine() {
  for (auto& o : Lightningobj)
    if (engine::GameObject* go = o.get()) {
      // The object is activated before its bolt is started, so the bolt begins on an active
      // object.
      go->SetActive(true);
      if (auto* bolt = go->GetComponent<AnimationLightning>()) bolt->StartLightningAnimation();
    }
}

void TutoAnimController::RainbowAnimControll() {
  if (engine::GameObject* go = RainbowParticle.get())
    if (auto* anim = go->GetComponent<engine::Animator>()) anim->SetTrigger("End");
}

void TutoAnimController::TimeBombStart() {
  if (auto* t = TimeBombText.get()) t->SetText(std::to_string(TimeBombTurn));
}

// Shows one turn less without changing TimeBombTurn: with 5 the text goes from "5" to "4", and a
// repeated event still shows "4".
void TutoAnimController::TimeBombUpdate() {
  if (auto* t = TimeBombText.get()) t->SetText(std::to_string(TimeBombTurn - 1));
}

void MiniTutorialPopup::OnTutorial(int num) {
  if (TutoAnimController* c = _tutorialAnimator.get()) c->OnWhatTutorial(num);
}

void MiniTutorialPopup::OnPopupSetting() {
  PopupClip();
  Swapping(false);
  // In auto mode the popup closes as soon as it is set up, which also turns swapping back on, so
  // the board is not left blocked.
  if (EditorAutoModeControll::_isAutoMode) OffPopupSetting();
}

// The back key, the link to more help and auto mode all end here. The closed_ flag lets the first
// one through, so a second call during the closing animation neither restarts it nor plays the
// clip again.
void MiniTutorialPopup::OffPopupSetting() {
  if (closed_) return;
  closed_ = true;
  CloseWithAnimation();
  PopupClip();
  Swapping(true);
}

void MiniTutorialPopup::OnClickMoreTutorial() {
  // Closing comes first because it allows swapping again. If the host then opens a TutorialPopup,
  // that popup blocks swapping anew; in the reverse order this close would lift the new block.
  OffPopupSetting();
  if (PopupManager* host = PopupManager::Find()) host->OnClickTutorial();
}

// A tab switched on shows its page and sets the caption. A tab switched off hides its page only,
// so when two tabs change together the caption comes from the one switched on, whichever is
// handled first.
void TutorialToggleStatus::OnClickToggle(const std::string& TermName) {
  engine::ui::Toggle* toggle = _toggle.get();
  if (!toggle) return;
  if (toggle->isOn()) {
    if (engine::GameObject* page = _activeObject.get()) page->SetActive(true);
    if (TutorialPopup* master = _tutorialMaster.get()) master->ChangeText(TermName);
  } else if (engine::GameObject* page = _activeObject.get()) {
    page->SetActive(false);
  }
}

void TutorialPopup::OnPopupSetting() {
  PopupClip();
  Swapping(false);
}

void TutorialPopup::OffPopupSetting() {
  if (closed_) return;
  closed_ = true;
  CloseWithAnimation();
  PopupClip();
  Swapping(true);
}

// Only sets the toggle; the page and caption belong to TutorialToggleStatus::OnClickToggle. A
// number outside the list changes nothing.
void TutorialPopup::SetTutorial(int num) {
  if (num >= 0 && static_cast<size_t>(num) < Tutorials.size())
    if (engine::ui::Toggle* t = Tutorials[static_cast<size_t>(num)].get()) t->SetIsOn(true);
}

void TutorialPopup::ChangeText(const std::string& TermName) {
  if (auto* info = _tutorialInfo.get()) info->SetTerm(TermName);
}
