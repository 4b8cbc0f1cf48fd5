/*
 * Builds the stage's clear, continue, fail and pause popups in code. Register stores a build
 * function under each template name; the function lays out pictures and buttons under the root,
 * adds the popup's component, fills its references and attaches an Animator last. From then on the
 * clips steer the popup by firing events by name, so event strings, triggers and child names must
 * match the code that uses them. Fill writes the template names into a PopupList.
 */
#include "play/StageEndPopups.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "lobby/LobbyPopups.h"
#include "lobby/RewardAdsButton.h"
#include "lobby/UserGold.h"
#include "effects/ShiningItem.h"
#include "play/BuyToRemainMovePopup.h"
#include "play/CongratulationClearPopup.h"
#include "play/GamePausePopup.h"
#include "play/MissionClearPopup.h"
#include "play/MissionFailPopup.h"
#include "play/MovePlusPopup.h"
#include "play/PopupList.h"
#include "play/PopupLoadingTutorial.h"
#include "play/PopupWidgets.h"
#include "play/SavingAnim.h"
#include "play/SavingBoxStatus.h"

using engine::Ref;
using namespace PopupWidgets;

namespace {
// Register and Fill share these constants, so a template and its PopupList entry cannot drift
// apart in name.
constexpr const char* kCeremony = "Popup_CongratulationClear";
constexpr const char* kResult = "Popup_MissionClear";
constexpr const char* kOffer = "Popup_BuyToRemainMove";
constexpr const char* kMovePlus = "Popup_RemainMovePlus";
constexpr const char* kFail = "Popup_MissionFail";
constexpr const char* kPause = "Popup_GamePause";
constexpr int kFailSlots = 4;


// Used by both Offer and Fail. UserGold gets a reference to the label, so the label is made first;
// "0" is the text it starts with.
UserGold& GoldCounter(GameObject& parent, Vector2 pos) {
  GameObject& box = Image("GoldBox", parent, "UI/Hud_CountBadge", pos, {300, 90}).gameObject();
  Image("CoinIcon", box, "UI/Icon_Coin", {-110, 0}, {80, 80});
  auto& text = Label("GoldText", box, "0", {30, 0}, {200, 80}, 48);
  auto& gold = box.AddComponent<UserGold>();
  gold.UserGoldText = Ref<engine::ui::Text>(&text);
  return gold;
}

// Closes on the trigger "End", where the other popups built through PopupController use "Off". The
// opening clip calls StartCeremony at 1.0 s, shortly before its end at 1.2 s.
void Ceremony(GameObject& root) {
  GameObject& ribbon = Root(root, {1000, 260}, "UI/Popup_Ribbon", false);
  // Root is told not to dim here; the root's own image, at a quarter of full alpha, gives a
  // lighter veil.
  auto& touch = root.AddComponent<engine::ui::Image>();
  touch.SetSprite(engine::Resources::LoadSprite("UI/Dimmer"));
  touch.SetColor({1, 1, 1, 0.25f});
  auto& popup = root.AddComponent<CongratulationClearPopup>();
  root.AddComponent<SkipConnecter>().clearPopup = Ref<CongratulationClearPopup>(&popup);
  Label("Title", ribbon, "Stage Clear!", {0, 10}, {900, 160}, 96).SetColor(kTitleColour);
  Animate(root, PopupController("CongratulationClear", 1.2f,
                                {{0.05f, "OnSfxFirePlay"}, {0.5f, "OnBraboPlay"}, {1.0f, "StartCeremony"}}, "End",
                                0.3f, {}));
}

// Animates the row of result stars. Each star count has its own path: Idle, then Star_n, which
// lights stars 1 to n in turn, then Shown_n's looping hold. Nothing leads back to Idle, so the row
// plays once per popup.
std::shared_ptr<const AnimatorController> StarRowController() {
  auto ctl = std::make_shared<AnimatorController>("ClearStars");
  for (const char* t : {"Star_1", "Star_2", "Star_3"}) ctl->AddParameter(t, AnimatorParamType::Trigger);
  ctl->AddParameter("Next", AnimatorParamType::Bool);
  ctl->AddState("Idle", 1, true);
  for (int n = 1; n <= 3; ++n) {
    // Stars start 0.3 s apart, with 0.2 s added at the end: 0.5, 0.8 and 1.1 s for one, two and
    // three stars.
    AnimationClip clip("Star_" + std::to_string(n), 0.3f * static_cast<float>(n) + 0.2f, false);
    for (int i = 1; i <= n; ++i) {
      const float at = 0.3f * static_cast<float>(i - 1);
      // The 0.01 keeps the two keys apart for the first star, whose start time is 0; with equal
      // times, off and on would fall together. Star 3 turns on at 0.61 s and shrinks from 1.6 to
      // its normal size by 0.85 s.
      clip.AddActiveTrack("Star" + std::to_string(i), {{0, false}, {at + 0.01f, true}});
      clip.AddTrack("Star" + std::to_string(i), TrackProperty::Scale, AnimationCurve::EaseInOut(at, 1.6f, at + 0.25f, 1));
    }
    // Placed before the clip's end, so it fires before the exit to the hold state: at 1.045 s of
    // 1.1 s for three stars.
    clip.AddEvent(clip.length * 0.95f, "EndStartAnimation");
    ctl->AddState("Star_" + std::to_string(n), std::move(clip));
    ctl->AddState("Shown" + std::to_string(n), 1, true);
    // Both conditions must hold: the trigger chooses the number of stars, and "Next" lets the row
    // start.
    ctl->AddTransition("Idle", "Star_" + std::to_string(n),
                       {{"Star_" + std::to_string(n), ConditionMode::If, 0}, {"Next", ConditionMode::If, 0}});
    ctl->AddTransition("Star_" + std::to_string(n), "Shown" + std::to_string(n), {}, 1.0f);
  }
  // The last frame holds the stars lit.
  for (int n = 1; n <= 3; ++n) {
    // This clip keeps stars 1 to n switched on after the Star_n clip, with its own active tracks,
    // has been left.
    AnimationClip hold("Hold" + std::to_string(n), 1, true);
    for (int i = 1; i <= n; ++i) hold.AddActiveTrack("Star" + std::to_string(i), {{0, true}});
    // The found index is used unchecked, so the Shown states must already exist under exactly
    // these names; the loop above adds them.
    ctl->states[static_cast<size_t>(ctl->FindState("Shown" + std::to_string(n)))].clip =
        std::make_shared<const AnimationClip>(std::move(hold));
  }
  ctl->SetEntry("Idle");
  return ctl;
}

// Waits in Idle for "Start", plays In once and rests in Shown. The row stays visible while it
// waits, as no clip here switches it off.
std::shared_ptr<const AnimatorController> ButtonRowController() {
  auto ctl = std::make_shared<AnimatorController>("ClearButtons");
  ctl->AddParameter("Start", AnimatorParamType::Trigger);
  ctl->AddState("Idle", 1, true);
  AnimationClip in("In", 0.4f, false);
  // The empty path means the animated object itself, so the whole row grows, not a child. Growth
  // ends at 0.3 s and the event comes at 0.38 s, just inside the 0.4 s clip.
  in.AddTrack("", TrackProperty::Scale, AnimationCurve::EaseInOut(0, 0.8f, 0.3f, 1));
  in.AddEvent(0.38f, "EndButtonAnimation");
  ctl->AddState("In", std::move(in));
  // Coming to rest, the row shines its Next button.
  ctl->AddState("Shown", 1, true, 1, {"CallShining"});
  ctl->AddTransition("Idle", "In", {{"Start", ConditionMode::If, 0}});
  ctl->AddTransition("In", "Shown", {}, 1.0f);
  ctl->SetEntry("Idle");
  return ctl;
}

// Builds the result popup with three Animators: one on the root for opening and closing, one on
// the star row and one on the button row. The last two wait in Idle for their triggers, so the
// stars and buttons can be started separately after the popup has opened.
void Result(GameObject& root) {
  GameObject& panel = Root(root, {920, 1180});
  auto& popup = root.AddComponent<MissionClearPopup>();
  GameObject& ribbon = Image("Ribbon", panel, "UI/Popup_Ribbon", {0, 540}, {980, 230}).gameObject();
  popup.shiningItem = Ref<ShiningItem>(&Shine(ribbon));
  Label("StageCaption", ribbon, "Stage", {-90, 10}, {300, 120}, 72).SetColor(kTitleColour);
  popup.StageText = Ref<engine::ui::Text>(&Label("StageText", ribbon, "", {150, 10}, {240, 120}, 80));
  GameObject& row = engine::ui::CreateUiObject("StarRow", &panel);
  row.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 280});
  for (int i = 1; i <= 3; ++i) {
    // Gives x = -250, 0 and 250, with the middle star 40 higher.
    const Vector2 at{-250.f + 250.f * static_cast<float>(i - 1), i == 2 ? 40.f : 0.f};
    // The dark slot is made first so that the lit star draws over it. The lit star starts hidden,
    // and the row's clips switch it on by its name, "Star1" to "Star3".
    Image("StarSlot", row, "UI/Hud_Star_Off", at, {210, 210});
    Image("Star" + std::to_string(i), row, "UI/Hud_Star_On", at, {210, 210}).gameObject().SetActive(false);
  }
  popup.starAnimator = Ref<engine::Animator>(&Animate(row, StarRowController()));
  // The Animator sits on the row but MissionClearPopup on the root, so the row gets a component of
  // its own that refers to the popup. The button row below does the same.
  row.AddComponent<TBClearPopSupport>().clearPopup = Ref<MissionClearPopup>(&popup);

  Label("ScoreCaption", panel, "Score", {0, 80}, {600, 80}, 56);
  popup.ScoreText = Ref<engine::ui::Text>(&Label("ScoreText", panel, "0", {0, -10}, {700, 110}, 96));
  GameObject& reward = Image("Reward", panel, "UI/Hud_CountBadge", {0, -150}, {320, 100}).gameObject();
  Image("CoinIcon", reward, "UI/Icon_Coin", {-100, 0}, {84, 84});
  popup.rewardText = Ref<engine::ui::Text>(&Label("RewardText", reward, "", {40, 0}, {200, 90}, 56));

  // The saving box strip: coins fly from the new stars into its gauge.
  GameObject& strip = Image("SavingBox", panel, "UI/Hud_ScoreBarFrame", {0, -265}, {640, 70}).gameObject();
  auto& fill = Image("SavingGauge", strip, "UI/Hud_ScoreBarFill", {0, 0}, {620, 50});
  // SavingBoxStatus sets the fill amount as a share of the capacity; horizontal filling makes that
  // share the visible width.
  fill.SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  GameObject& box = Image("SavingBoxIcon", strip, "UI/SavingBox_Empty", {-340, 0}, {110, 110}).gameObject();
  auto& gauge = strip.AddComponent<SavingBoxStatus>();
  gauge.gaugeImage = Ref<engine::ui::Image>(&fill);
  gauge.statusText = Ref<engine::ui::Text>(&Label("SavingText", strip, "", {0, 0}, {600, 60}, 40));
  gauge.savingBoxImage = Ref<engine::ui::Image>(box.GetComponent<engine::ui::Image>());
  auto& saving = strip.AddComponent<SavingAnim>();
  saving.boxStatus = Ref<SavingBoxStatus>(&gauge);
  saving.savingBoxTransform = Ref<engine::Transform>(&box.transform());
  // The root carries MissionClearPopup, so SavingAnim's closing event is sent there and not to the
  // strip.
  saving.missionClearPopup = Ref<GameObject>(&root);
  // Pointers to the fields, so star i fills entry i - 1. The coins start from these transforms;
  // for a star not found the field stays empty and SavingAnim launches no coins, though it still
  // counts the amount into the gauge.
  engine::Ref<engine::Transform>* markers[] = {&saving.firstStar, &saving.secondStar, &saving.thirdStar};
  for (int i = 1; i <= 3; ++i)
    if (engine::Transform* star = row.transform().Find("Star" + std::to_string(i))) *markers[i - 1] = star;
  popup.savingAnim = Ref<SavingAnim>(&saving);

  GameObject& buttons = engine::ui::CreateUiObject("ButtonRow", &panel);
  buttons.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, -400});
  PopupButton("Home", buttons, "UI/Button_Blue", {-290, 0}, {250, 140}, "Home", popup, &MissionClearPopup::OnClickGoMain);
  PopupButton("Replay", buttons, "UI/Button_Orange", {0, 0}, {250, 140}, "Replay", popup, &MissionClearPopup::OnClickRePlay);
  auto& next = PopupButton("Next", buttons, "UI/Button_Green", {290, 0}, {250, 140}, "Next", popup,
                           &MissionClearPopup::OnClickNextStage);
  popup.NextButton = Ref<GameObject>(&next.gameObject());
  Shine(next.gameObject());
  popup.buttonListAnimator = Ref<engine::Animator>(&Animate(buttons, ButtonRowController()));
  buttons.AddComponent<TBClearPopSupport>().clearPopup = Ref<MissionClearPopup>(&popup);
  Animate(root, PopupController("MissionClear", 0.6f, {{0.05f, "PlaySFX"}, {0.4f, "StarShining"}, {0.5f, "ClearPopupAnimationEnd"}}, "Off",
                                0.3f, {}));
}

// Offers more moves for a video or gold. Two button groups sit at the same place, FirstOffer and
// LaterOffer, and just one is meant to show at a time.
void Offer(GameObject& root) {
  GameObject& panel = Root(root, {920, 1000});
  auto& popup = root.AddComponent<BuyToRemainMovePopup>();
  Label("Title", panel, "Out of moves!", {0, 390}, {800, 110}, 72).SetColor(kTitleColour);
  popup.Gold = Ref<UserGold>(&GoldCounter(panel, {0, 270}));
  const char* items[][2] = {{"ItemMoves", "UI/Icon_Plus"}, {"ItemRhombus", "Boosters/BOMB"}, {"ItemColorBomb", "Boosters/COLOR"}};
  for (int i = 0; i < 3; ++i) {
    auto& item = Image(items[i][0], panel, "UI/Popup_Inner", {-260.f + 260.f * static_cast<float>(i), 60}, {230, 230});
    Image("Icon", item.gameObject(), items[i][1], {0, 15}, {150, 150});
    // Takes the number from the constant that also sets how many moves the "Continue" clip of
    // MovePlusController hands out, so the offer and the gift stay equal.
    if (i == 0) Label("Count", item.gameObject(), "+" + std::to_string(MovePlusPopup::kContinueMoves), {0, -75}, {200, 70}, 52);
    // The list follows the table above: 0 is the moves, 1 the rhombus, 2 the colour bomb.
    popup._itemList.emplace_back(&item.gameObject());
  }
  // The first offer: a video or gold; later ones: gold only.
  GameObject& first = engine::ui::CreateUiObject("FirstOffer", &panel);
  first.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, -250});
  // Made without a click action, because the press belongs to RewardAdsButton and not to the
  // popup; PopupButton can only call methods of the popup. The listener is added below, once that
  // component exists.
  auto& video = MakeButton("VideoButton", first, "UI/Button_Green", {-200, 0}, {340, 150}, "Free", {});
  Image("VideoIcon", video.gameObject(), "UI/Icon_Video", {-120, 0}, {80, 80});
  auto& ads = video.gameObject().AddComponent<RewardAdsButton>();
  ads.RewardType = ERewardType::CONTINUE;
  Ref<RewardAdsButton> adsRef(&ads);
  // Holds a Ref, so a press after the component has gone does nothing.
  video.onClick.Add(video.gameObject(), [adsRef] {
    if (RewardAdsButton* b = adsRef.get()) b->ShowAds();
  });
  popup.rewardAdsButton = adsRef;
  auto& pay = PopupButton("BuyMoves", first, "UI/Button_Orange", {200, 0}, {340, 150}, "", popup,
                          &BuyToRemainMovePopup::OnClickContinueStage);
  Image("CoinIcon", pay.gameObject(), "UI/Icon_Coin", {-110, 0}, {80, 80});
  // Entry 0 of _payGold is the price in the first offer; entry 1, added below, is the price in the
  // later one. Both buttons call the same method.
  popup._payGold.emplace_back(&Label("Price", pay.gameObject(), "500", {30, 0}, {220, 100}, 60));
  popup.rewardContinueButtons.emplace_back(&first);
  GameObject& later = engine::ui::CreateUiObject("LaterOffer", &panel);
  later.GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, -250});
  auto& pay2 = PopupButton("BuyMoves", later, "UI/Button_Orange", {0, 0}, {400, 150}, "", popup,
                           &BuyToRemainMovePopup::OnClickContinueStage);
  Image("CoinIcon", pay2.gameObject(), "UI/Icon_Coin", {-130, 0}, {80, 80});
  popup._payGold.emplace_back(&Label("Price", pay2.gameObject(), "700", {30, 0}, {260, 100}, 60));
  // The popup gets the whole group, not the button inside it, so switching this object shows or
  // hides the later offer in one go.
  popup.continueButton = Ref<GameObject>(&later);
  later.SetActive(false);
  PopupButton("Close", panel, "UI/Button_Close", {400, 440}, {110, 110}, "", popup, &BuyToRemainMovePopup::OffPopupSetting);
  // ContinueCheck belongs to the closing clip, so it comes after "Off" has been triggered and not
  // at the press itself.
  Animate(root, PopupController("BuyToRemainMove", 0.3f, {}, "Off", 0.3f, {"ContinueCheck"}));
}

// Unlike PopupController, this has no opening clip and no closing trigger: it waits until
// "Continue" or "Reward" is set, plays that clip and asks for the popup's removal itself.
std::shared_ptr<const AnimatorController> MovePlusController() {
  auto ctl = std::make_shared<AnimatorController>("RemainMovePlus");
  ctl->AddParameter("Continue", AnimatorParamType::Trigger);
  ctl->AddParameter("Reward", AnimatorParamType::Trigger);
  ctl->AddState("Wait", 1, true);
  auto give = [&](const char* name, int moves) {
    // 0.3 s before the first move, 0.15 s for each move and 0.3 s after. Five moves would make
    // 1.35 s, with StageMovePlus at 0.3, 0.45, 0.6, 0.75 and 0.9 s and PopupCloseEnd at about 1.28
    // s.
    AnimationClip clip(name, 0.3f + 0.15f * static_cast<float>(moves) + 0.3f, false);
    clip.AddTrack("Panel", TrackProperty::Scale, AnimationCurve::EaseInOut(0, 0.5f, 0.25f, 1));
    // One event per move, so the number of events decides how many moves are given. Changing the
    // timing must keep the last of them before PopupCloseEnd.
    for (int i = 0; i < moves; ++i) clip.AddEvent(0.3f + 0.15f * static_cast<float>(i), "StageMovePlus");
    clip.AddEvent(clip.length * 0.95f, "PopupCloseEnd");
    ctl->AddState(name, std::move(clip));
    // The same string names the state and its trigger, so `name` must be one of the parameters
    // added above.
    ctl->AddTransition("Wait", name, {{name, ConditionMode::If, 0}});
  };
  give("Continue", MovePlusPopup::kContinueMoves);
  give("Reward", MovePlusPopup::kRewardMoves);
  ctl->SetEntry("Wait");
  return ctl;
}

void MovePlus(GameObject& root) {
  GameObject& panel = Root(root, {600, 260}, "UI/Popup_PanelSmall", false);
  auto& popup = root.AddComponent<MovePlusPopup>();
  popup.getMoveSound = engine::Resources::LoadClip("GetFiveCount");
  Label("Title", panel, "+ Moves", {0, 0}, {560, 160}, 88).SetColor(kTitleColour);
  Animate(root, MovePlusController());
}

// Builds a fixed row of kFailSlots mission slots. Each pass adds one entry to the image, text and
// check mark lists, so index i means the same slot in all three.
void Fail(GameObject& root) {
  GameObject& panel = Root(root, {920, 1000});
  auto& popup = root.AddComponent<MissionFailPopup>();
  Label("Title", panel, "Stage failed", {0, 390}, {800, 110}, 72).SetColor(kTitleColour);
  popup.Gold = Ref<UserGold>(&GoldCounter(panel, {0, 270}));
  for (int i = 0; i < kFailSlots; ++i) {
    // Four slots stand at x = -300, -100, 100 and 300. A fifth would be centred at 500, outside
    // the panel's half width of 460, so a higher kFailSlots needs new spacing too.
    auto& slot = Image("MissionSlot", panel, "UI/Hud_MissionSlot", {-300.f + 200.f * static_cast<float>(i), 40}, {180, 180});
    // Starts without a sprite, just as the count starts empty and the check mark hidden; the lists
    // give the popup access to all of them.
    auto& icon = Image("MissionImage", slot.gameObject(), nullptr, {0, 10}, {120, 120});
    popup._failMissionImages.emplace_back(&icon);
    auto& count = Label("MissionCount", slot.gameObject(), "", {0, -80}, {180, 60}, 44);
    popup._failMissionTexts.emplace_back(&count);
    auto& check = Image("MissionCheck", slot.gameObject(), "UI/CheckMark", {50, -50}, {70, 70});
    check.gameObject().SetActive(false);
    popup._failMissionCheckMark.emplace_back(&check.gameObject());
  }
  PopupButton("Home", panel, "UI/Button_Blue", {-180, -300}, {300, 150}, "Home", popup, &MissionFailPopup::OnClickGoMain);
  PopupButton("Replay", panel, "UI/Button_Orange", {180, -300}, {300, 150}, "Replay", popup, &MissionFailPopup::OnClickRePlay);
  Animate(root, PopupController("MissionFail", 0.3f, {}, "Off", 0.3f, {}));
}

void Pause(GameObject& root) {
  GameObject& panel = Root(root, {820, 900});
  auto& popup = root.AddComponent<GamePausePopup>();
  Label("Title", panel, "Paused", {0, 350}, {700, 110}, 80).SetColor(kTitleColour);
  Ref<GamePausePopup> self(&popup);
  // Builds one sound switch and stores its parts in the popup fields passed by reference. It
  // captures locals by reference, which works because it is called just within Pause.
  auto toggle = [&](const char* name, Vector2 at, const char* on, const char* off, Ref<engine::ui::Toggle>& field,
                    Ref<engine::ui::Image>& picture, std::vector<std::shared_ptr<const engine::Sprite>>& sprites) {
    auto& image = Image(name, panel, on, at, {200, 200});
    // Needed for the picture to receive the press that flips the toggle.
    image.SetRaycastTarget(true);
    auto& t = image.gameObject().AddComponent<engine::ui::Toggle>();
    t.SetIsOnWithoutNotify(true);
    engine::ui::Toggle* raw = &t;
    // This callback outlives Pause, so it captures by value. ChangeToggle gets the toggle itself
    // instead of the new value, which lets one method serve both music and effects.
    t.onValueChanged.Add(image.gameObject(), [self, raw](bool) {
      if (GamePausePopup* p = self.get()) p->ChangeToggle(raw);
    });
    field = Ref<engine::ui::Toggle>(&t);
    picture = Ref<engine::ui::Image>(&image);
    // Index 0 is the picture for on, index 1 the one for off.
    sprites = {engine::Resources::LoadSprite(on), engine::Resources::LoadSprite(off)};
  };
  toggle("MusicToggle", {-150, 130}, "UI/Icon_MusicOn", "UI/Icon_MusicOff", popup._soundBGM, popup._soundBGMImage,
         popup._bgmImage);
  toggle("SfxToggle", {150, 130}, "UI/Icon_SfxOn", "UI/Icon_SfxOff", popup._soundSFX, popup._soundSFXImage,
         popup._sfxImage);
  PopupButton("Home", panel, "UI/Button_Blue", {-180, -120}, {300, 150}, "Home", popup, &GamePausePopup::OnClickGoMain);
  PopupButton("Replay", panel, "UI/Button_Orange", {180, -120}, {300, 150}, "Replay", popup, &GamePausePopup::OnClickRePlay);
  PopupButton("Resume", panel, "UI/Button_Green", {0, -310}, {420, 150}, "Resume", popup, &GamePausePopup::OffPopupSetting);
  Animate(root, PopupController("GamePause", 0.3f, {}, "Off", 0.3f, {}));
}
}  // namespace

// Can be called again: a name that is already known is skipped, so the first template registered
// under it stays. The lobby templates are requested on each call without such a test here.
void StageEndPopups::Register() {
  auto add = [](const char* name, void (*build)(GameObject&)) {
    if (!engine::Templates::Has(name)) engine::Templates::Register(name, build);
  };
  add(kCeremony, Ceremony);
  add(kResult, Result);
  add(kOffer, Offer);
  add(kMovePlus, MovePlus);
  add(kFail, Fail);
  add(kPause, Pause);
  if (!engine::Templates::Has("Popup_LoadingTutorial")) PopupLoadingTutorial::RegisterTemplate();
  RegisterLobbyPopupTemplates();
}

// Writes names and registers nothing. Entries from Popup_NotRewardedAds on have no build function
// here, so their strings must match names registered elsewhere.
void StageEndPopups::Fill(PopupList& list) {
  list.Popup_CongratulationClear = {kCeremony};
  list.Popup_MissionClear = {kResult};
  list.Popup_BuyToRemainMove = {kOffer};
  list.Popup_RemainMovePlus = {kMovePlus};
  list.Popup_MissionFail = {kFail};
  list.Popup_GamePause = {kPause};
  list.Popup_LoadingTutorial = {"Popup_LoadingTutorial"};
  // The continue video may wait for its video, and the cloud save may speak up during a stage.
  list.Popup_NotRewardedAds = {"Popup_NotRewardedAds"};
  // The result popup may ask for a rating and open a star chest.
  list.Popup_Rate_Us = {"Popup_Rate_Us"};
  list.Popup_StarChestOpen = {"Popup_StarChestOpen"};
  list.Pop_RewardExcption = {"Pop_RewardExcption"};
  list.Popup_TextLog = {"Popup_TextLog"};
}
