/*
 * Creates the booster, tutorial and notch objects of the game scene in code and hands references
 * to them to the managers that run them. Both BuildBoosterButtons and BuildTutorial find the
 * booster buttons as the parents of GameUI's itemOutlines, so those must be filled first.
 * BuildTutorial must run before BuildNotchHighlight, which reads the controller it stores in the
 * stage and builds nothing without it. The booster animations and the tutorial overlay are left
 * inactive, to be switched on when needed.
 */
#include "play/StagePlayBuilder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/EncryptedPlayerPrefs.h"
#include "core/LanguageManager.h"
#include "core/PlayerData.h"
#include "effects/AnimEventListener.h"
#include "effects/AnimationManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "board/NotchHighlight.h"
#include "play/CashItemUseing.h"
#include "play/PopupManager.h"
#include "play/GameUI.h"
#include "play/StageManager.h"
#include "play/TutorialCharacter.h"
#include "play/TutorialController.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorController;
using engine::GameObject;
using engine::Ref;
using engine::TrackProperty;
using engine::Vector2;

namespace {
constexpr int kBoosterOrder = 1600;  // over lifted tutorial cells and every effect
constexpr int kDimmerOrder = 1200;   // over the board, under the lifted cells (+1000)

// One booster's swing: the popup host hears it start and end, the effect count drops just before it hides.
std::shared_ptr<const AnimatorController> BoosterController(bool swing) {
  auto ctl = std::make_shared<AnimatorController>();
  AnimationClip use("Use", 0.7f, false);
  // The swing winds up from 50 to 60 degrees by 0.3 s, strikes down to -35 by 0.45 s and holds
  // there. Without it the booster only scales and fades.
  if (swing) use.AddTrack("", TrackProperty::RotationZ, AnimationCurve({{0, 50}, {0.3f, 60}, {0.45f, -35}, {0.7f, -35}}));
  use.AddTrack("", TrackProperty::Scale, AnimationCurve({{0, 0.4f}, {0.2f, 1.2f}, {0.45f, 1}, {0.7f, 0.9f}}));
  use.AddTrack("", TrackProperty::Alpha, AnimationCurve({{0, 0.3f}, {0.15f, 1}, {0.55f, 1}, {0.7f, 0}}));
  // Both end events come at 0.5 s, while the sprite is still opaque: alpha holds 1 until 0.55 s
  // and reaches 0 at 0.7 s, when the object is switched off. Moving a key of the alpha track means
  // checking these times too.
  use.AddEvent(0, "StartItemAnimation").AddEvent(0.5f, "EndItemAnimation").AddEvent(0.5f, "EndAnim");
  use.AddEvent(0.7f, "SetActiveFalse");
  ctl->AddState("Use", use).SetEntry("Use");
  return ctl;
}

Ref<GameObject> BoosterObject(const char* name, const char* sprite, bool swing, engine::Transform* parent, PopupManager* host) {
  GameObject& go = engine::CreateObject(name, parent);
  auto& r = go.AddComponent<engine::SpriteRenderer>();
  r.SetSprite(engine::Resources::LoadSprite(sprite));
  r.SetSortingOrder(kBoosterOrder);
  go.AddComponent<engine::Animator>().SetController(BoosterController(swing));
  go.AddComponent<AnimEventListener>();
  go.AddComponent<CashItemUseing>().Manager = Ref<PopupManager>(host);
  // Switched off only once the controller, the listener and the host reference are in place, so
  // the first activation finds them complete.
  go.SetActive(false);
  return Ref<GameObject>(&go);
}

// Both anchors get the same point, so size is the full width and height and pos is an offset from
// that point of the parent. The object must already have a RectTransform, since the pointer is
// used untested.
engine::RectTransform& Rect(GameObject& go, Vector2 anchor, Vector2 pos, Vector2 size) {
  auto* rt = go.GetComponent<engine::RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return *rt;
}

engine::ui::Image& UiPicture(const char* name, GameObject& parent, const char* sprite, Vector2 pos, Vector2 size) {
  GameObject& go = engine::CreateUiObject(name, &parent);
  Rect(go, {0.5f, 0.5f}, pos, size);
  auto& image = go.AddComponent<engine::ui::Image>();
  if (sprite) image.SetSprite(engine::Resources::LoadSprite(sprite));
  // Pictures let presses through by default; one that should be pressed, such as the skip button,
  // turns this on again.
  image.SetRaycastTarget(false);
  return image;
}

// The pointing hand nudges toward the swap it shows.
std::shared_ptr<const AnimatorController> HandController() {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddState("Idle", 1, true);
  // Each flag names three things at once: the bool parameter, the state and its clip. Whoever
  // drives the hand sets the flag by that name, so a rename has to reach them as well.
  struct Way { const char* flag; TrackProperty axis; float by; } ways[] = {
      {"Up", TrackProperty::PositionY, 90}, {"Down", TrackProperty::PositionY, -90},
      {"Left", TrackProperty::PositionX, -90}, {"Right", TrackProperty::PositionX, 90}};
  for (const Way& w : ways) {
    ctl->AddParameter(w.flag, engine::AnimatorParamType::Bool);
    AnimationClip clip(w.flag, 1.2f, true);
    // The hand rests for 0.2 s, moves 90 units by 0.8 s and stays there until the loop restarts at
    // 1.2 s. For "Left" that is x going from 0 to -90.
    clip.AddTrack("", w.axis, AnimationCurve({{0, 0}, {0.2f, 0}, {0.8f, w.by}, {1.2f, w.by}}));
    ctl->AddState(w.flag, clip);
    ctl->AddTransition("", w.flag, {engine::AnimatorCondition{w.flag}}, -1, false);
  }
  ctl->SetEntry("Idle");
  return ctl;
}
}  // namespace

void EnsureProfile() {
  // The start-up's profile and language live on into every scene; a stage opened on its own makes them.
  if (!PlayerData::GetInstance()) {
    // Read now, before the scene's first frame wakes its objects: the display shows the counts at once.
    if (auto keys = EncryptedPlayerPrefs::ConfiguredKeys()) EncryptedPlayerPrefs::InstallKeys(std::move(*keys));
    // The keys go in before LoadData runs; with none configured, the profile is loaded all the
    // same.
    engine::CreateObject("PlayerData").AddComponent<PlayerData>().LoadData();
  }
  if (!LanguageManager::GetInstance()) engine::CreateObject("LanguageManager").AddComponent<LanguageManager>().Init();
}

// Only the hammer swings; the other three grow and fade in place. Each gets the same host, so the
// popup manager hears of whichever booster plays.
void BuildBoosterAnimations(AnimationManager& am, engine::Transform* parent, PopupManager* host) {
  am.hammerObj = BoosterObject("HammerAnim", "Effects/Hammer", true, parent, host);
  am.crossObj = BoosterObject("CrossAnim", "Boosters/CROSS", false, parent, host);
  am.circleObj = BoosterObject("CircleAnim", "Boosters/BOMB", false, parent, host);
  am.rainbowObj = BoosterObject("RainbowAnim_Booster", "Boosters/COLOR", false, parent, host);
}

void BuildBoosterButtons(GameUI& ui) {
  static const char* kNames[] = {"Booster_HAMMER", "Booster_CROSS", "Booster_BOMB", "Booster_COLOR"};
  // The loop stops at the shorter of the outline list and the four names. Position decides the
  // booster: outline 0 becomes item 1, the number ClickItemButton expects, so reordering
  // itemOutlines would change what each button uses.
  for (size_t i = 0; i < ui.itemOutlines.size() && i < 4; ++i) {
    GameObject* outline = ui.itemOutlines[i].get();
    GameObject* button = outline ? outline->parent() : nullptr;
    if (!button) continue;
    button->SetName(kNames[i]);
    if (auto* image = button->GetComponent<engine::ui::Image>()) image->SetRaycastTarget(true);
    auto& b = button->AddComponent<engine::ui::Button>();
    const int item = static_cast<int>(i) + 1;
    // The handler keeps just the number and looks up the stage manager at the press, so a press
    // with no stage manager does nothing.
    b.onClick.Add([item] {
      if (StageManager* sm = StageManager::GetInstance()) sm->ClickItemButton(item);
    });
  }
}

void BuildTutorial(GameUI& ui, StageManager& stage) {
  GameObject& canvas = ui.gameObject();
  GameObject& root = engine::CreateUiObject("TutorialController", &canvas);
  auto* rt = root.GetComponent<engine::RectTransform>();
  // Anchors on opposite corners with a zero size delta stretch the root over the whole canvas,
  // whatever its size.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  // A clear cover: a press anywhere counts as the touch a TOUCH chapter waits for.
  auto& cover = root.AddComponent<engine::ui::Image>();
  cover.SetColor(engine::Color(0, 0, 0, 0));
  auto& tc = root.AddComponent<TutorialController>();

  engine::Camera* camera = engine::Camera::main();
  // The dimmer is a world sprite, not a UI picture, so that its sorting order can place it between
  // the board and the lifted cells. As a child of the camera it moves along with the view; without
  // a camera it is created with no parent.
  GameObject& dimmer = engine::CreateObject("TutorialDimmer", camera ? &camera->transform() : nullptr);
  dimmer.transform().SetLocalPosition({0, 0, 10});
  auto& dark = dimmer.AddComponent<engine::SpriteRenderer>();
  dark.SetSprite(engine::Resources::LoadSprite("UI/Dimmer"));
  dark.SetSortingOrder(kDimmerOrder);
  dimmer.transform().SetLocalScale({40, 60, 1});
  dimmer.SetActive(false);
  tc.darkBackground = Ref<GameObject>(&dimmer);

  engine::ui::Image& character = UiPicture("TutorialCharacter", root, "UI/Tutorial_Character", {-240, -700}, {300, 360});
  tc.charRectTransform = Ref<engine::RectTransform>(character.gameObject().GetComponent<engine::RectTransform>());
  tc.charRectTransform->SetPivot({0.5f, 0});  // stands on the lower edge it is placed at
  tc.character = Ref<TutorialCharacter>(&character.gameObject().AddComponent<TutorialCharacter>());
  character.gameObject().SetActive(false);

  engine::ui::Image& box = UiPicture("TutorialTextBox", root, "UI/Tutorial_TextBox", {0, 225}, {900, 260});
  GameObject& textGo = engine::CreateUiObject("TutorialText", &box.gameObject());
  Rect(textGo, {0.5f, 0.5f}, {0, 0}, {820, 200});
  auto& text = textGo.AddComponent<engine::ui::Text>();
  text.SetFontSize(44);
  // The text starts at size 44 and may shrink to 20, so a longer translation still fits the 820 by
  // 200 area.
  text.SetResizeTextForBestFit(true);
  text.SetResizeTextMaxSize(44);
  text.SetResizeTextMinSize(20);
  text.SetWrap(true);
  text.SetColor(engine::Color(0.25f, 0.16f, 0.08f, 1));
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetRaycastTarget(false);
  tc.explanationText = Ref<engine::ui::Text>(&text);
  // The localized text sits on the same object as the plain one, so explanationText and
  // tutoComponent both lead to this one message.
  tc.tutoComponent = Ref<engine::ui::LocalizedText>(&textGo.AddComponent<engine::ui::LocalizedText>());
  tc.textboxRectTransform = Ref<engine::RectTransform>(box.gameObject().GetComponent<engine::RectTransform>());
  box.gameObject().SetActive(false);

  GameObject& hand = engine::CreateUiObject("TutorialHand", &root);
  Rect(hand, {0.5f, 0.5f}, {0, 0}, {160, 160});
  // The hand is two objects: the outer one is placed through handRectTransform, the inner picture
  // carries the animator. With both on one object, the nudge would write to the same position that
  // places the hand.
  engine::ui::Image& finger = UiPicture("TutorialHandPicture", hand, "UI/Tutorial_Hand", {30, -50}, {150, 150});
  auto& handAnim = finger.gameObject().AddComponent<engine::Animator>();
  handAnim.SetController(HandController());
  tc.handAnimator = Ref<engine::Animator>(&handAnim);
  tc.handRectTransform = Ref<engine::RectTransform>(hand.GetComponent<engine::RectTransform>());
  hand.SetActive(false);

  engine::ui::Image& skip = UiPicture("TutorialSkip", root, "UI/Button_Grey", {0, -840}, {260, 100});
  // Needed for the press to land on the button; otherwise it would go to the clear cover behind
  // and count as a touch. The label below keeps its raycast off so that it does not take the press
  // from the button.
  skip.SetRaycastTarget(true);
  GameObject& skipLabel = engine::CreateUiObject("TutorialSkipText", &skip.gameObject());
  Rect(skipLabel, {0.5f, 0.5f}, {0, 0}, {200, 80});
  auto& skipText = skipLabel.AddComponent<engine::ui::Text>();
  skipText.SetFontSize(40);
  skipText.SetAlignment(engine::TextAnchor::MiddleCenter);
  skipText.SetRaycastTarget(false);
  skipLabel.AddComponent<engine::ui::LocalizedText>().SetTerm("Skip");
  // Skipping goes through the stage manager, whose TutorialEnd calls the controller's Exit and
  // then EndTutorial.
  skip.gameObject().AddComponent<engine::ui::Button>().onClick.Add([] {
    if (StageManager* sm = StageManager::GetInstance()) sm->TutorialEnd();
  });
  tc.skipButton = Ref<GameObject>(&skip.gameObject());
  skip.gameObject().SetActive(false);

  // The booster bar waits while a chapter runs; the top panel darkens with the board.
  for (auto& outline : ui.itemOutlines)
    if (GameObject* o = outline.get(); o && o->parent()) tc.disableObjects.emplace_back(o->parent());
  // The move count is handed over as text and as the picture of the panel behind it; the stage
  // number further down gives only its panel. A missing text or panel is left out of the lists.
  if (engine::ui::Text* moves = ui.moveCountText.get()) {
    tc.darkMoveCountText = Ref<engine::ui::Text>(moves);
    if (GameObject* panel = moves->gameObject().parent())
      if (auto* img = panel->GetComponent<engine::ui::Image>()) tc.darkImages.emplace_back(img);
  }
  if (engine::ui::Text* number = ui.stageNumberText.get())
    if (GameObject* panel = number->gameObject().parent())
      if (auto* img = panel->GetComponent<engine::ui::Image>()) tc.darkImages.emplace_back(img);

  // The root goes inactive last, with its children and references complete. No chapters are set
  // here, and TutorialCheck answers false for as long as that list is empty.
  root.SetActive(false);
  stage.tutorialController = Ref<TutorialController>(&tc);
}

void BuildNotchHighlight(PopupManager& host, StageManager& stage) {
  TutorialController* tc = stage.tutorialController.get();
  GameObject* canvas = host.gameObject().parent();
  // The strip needs the tutorial's cover and the popups' canvas; with either absent the host gets
  // no highlight.
  if (!tc || !canvas) return;
  // Over the popups, from the top of the safe area to the top of the screen.
  GameObject& strip = engine::CreateUiObject("NotchHighlight", canvas);
  auto* rt = strip.GetComponent<engine::RectTransform>();
  const engine::Rect safe = engine::Screen::safeArea();
  const float h = static_cast<float>(engine::Screen::height());
  // The lower edge is the top of the safe area as a share of the screen height. With height 2400
  // and a safe area from y 100 that is 2200 high, it is 2300 / 2400, about 0.958, so the strip
  // covers the top 100 pixels. A safe area reaching the top, or a height of 0, gives 1 and a strip
  // of no height.
  rt->SetAnchors({0, h > 0 ? std::min(1.f, (safe.y + safe.height) / h) : 1.f}, {1, 1});
  rt->SetSizeDelta({0, 0});
  auto& image = strip.AddComponent<engine::ui::Image>();
  // Clear at the start and deaf to presses, so the strip changes nothing until it is dimmed.
  image.SetColor(engine::Color(0, 0, 0, 0));
  image.SetRaycastTarget(false);
  auto& notch = strip.AddComponent<NotchHighlight>();
  notch.image = Ref<engine::ui::Image>(&image);
  // This is the clear cover BuildTutorial put on the controller's own object, not the dimmer
  // sprite.
  notch.tutoBackground = Ref<engine::ui::Image>(tc->gameObject().GetComponent<engine::ui::Image>());
  notch.tutoObj = Ref<GameObject>(&tc->gameObject());
  host.notchHighlights.emplace_back(&notch);
}
