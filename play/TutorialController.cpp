/*
 * Runs a stage's tutorial as a row of chapters. Init turns the stage's records into chapters,
 * TutorialStart switches the object on and enters the first, and NextChapter leaves one and enters
 * the next until none is left and EndTutorial runs. Enter copies the chapter's condition and swap
 * into members that IsSwapAble, ConditionClear and OnPointerDown test, and Exit resets them. The
 * highlight is switched through the chapter at cNumber, so that number may change only after the
 * old chapter is undone.
 */
#include "play/TutorialController.h"

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/DataContainer.h"
#include "core/LanguageManager.h"
#include "core/PracticeTutorialData.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/StageManager.h"
#include "play/TutorialCharacter.h"

using engine::Color;
using engine::GameObject;

namespace {
constexpr float kTouchDelay = 0.5f;
constexpr const char* kHandFlags[] = {"Up", "Down", "Left", "Right"};

Color Byte(int r, int g, int b, int a) { return Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f); }
Color Quarter(Color c) { return Color(c.r * 0.25f, c.g * 0.25f, c.b * 0.25f, c.a); }

void Show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// Where a board point lies on the canvas the hand is drawn on, in its units from the canvas centre.
engine::Vector2 CanvasPoint(const engine::RectTransform& rt, engine::Vector3 world) {
  engine::Camera* cam = engine::Camera::main();
  const engine::ui::Canvas* canvas = rt.gameObject().GetComponentInParent<engine::ui::Canvas>();
  // Without a camera or canvas a fixed 100 units per world unit stands in: (1.5, -2) gives (150,
  // -200).
  if (!cam || !canvas) return {world.x * 100, world.y * 100};
  engine::Vector3 px = cam->WorldToScreenPoint(world);
  const float scale = canvas->scaleFactor();
  // Moves the origin from the screen's corner to its centre, then turns pixels into canvas units:
  // on a screen 1080 wide with scale 1.5, pixel 810 gives (810 - 540) / 1.5 = 180.
  return {(px.x - engine::Screen::width() * 0.5f) / scale, (px.y - engine::Screen::height() * 0.5f) / scale};
}
}  // namespace

TutorialChapter TutorialChapter::From(const PracticeTutorialData& r) {
  TutorialChapter c;
  // A number outside 0 to 2 becomes NONE, which neither ConditionClear nor a press gets past.
  c.condition = r.condition >= 0 && r.condition <= 2 ? static_cast<ETutorialCondition>(r.condition) : ETutorialCondition::NONE;
  c.explanation = r.explanation;
  c.isDarkBackground = r.isDarkBackground;
  c.isShowCharacter = r.isShowCharacter;
  c.isShowHand = r.isShowHand;
  for (int v : r.highlightPosition) c.highlightPosition.push_back(Cell(v));
  c.swapPosition = Cell(r.swapPosition);
  c.swapDirection = r.swapDirection >= 0 && r.swapDirection <= 8 ? static_cast<EDirection>(r.swapDirection) : EDirection::NONE;
  c.isTextboxDown = r.isTextboxDown;
  return c;
}

bool TutorialController::IsActive() const { return gameObject().activeSelf(); }

// Null once the number has passed the last chapter, which NextChapter takes as the end: with 3
// chapters, 0 to 2 have one and 3 has none.
const TutorialChapter* TutorialController::Current() const {
  if (cNumber < 0 || static_cast<size_t>(cNumber) >= chapters.size()) return nullptr;
  return &chapters[static_cast<size_t>(cNumber)];
}

void TutorialController::Init() {
  if (LanguageManager* lm = LanguageManager::GetInstance())
    if (lm->GetLanguages() == "Japanese")
      if (engine::ui::Text* t = explanationText.get()) t->SetResizeTextMinSize(27);
  // Clearing first lets Init run again for another stage; a stage without records ends with an
  // empty list, which TutorialStart turns away.
  chapters.clear();
  cNumber = 0;
  if (DataContainer* dc = DataContainer::GetInstance())
    if (auto records = dc->GetTutorialDataListOrNull(StageManager::StageNumber))
      for (const PracticeTutorialData& r : records->pracTutoDatas) chapters.push_back(TutorialChapter::From(r));
  if (engine::RectTransform* rt = charRectTransform.get()) {
    float bottom = 0;
    if (GameObject* p = rt->gameObject().parent())
      if (auto* prt = p->GetComponent<engine::RectTransform>()) bottom = prt->rect().y;
    // Hangs the character 10 units below the y of its parent's rect, so it follows the parent's
    // size: a y of -640 gives -650, no parent rect gives -10.
    rt->SetAnchoredPosition({-240, bottom - 10});
  }
}

void TutorialController::TutorialStart() {
  if (chapters.empty()) {
    // A stage listed with a tutorial whose chapters are missing plays as a stage without one.
    engine::Log::Warning("tutorial of stage " + std::to_string(StageManager::StageNumber) +
                         " has no chapters; it does not start");
    return;
  }
  Show(skipButton.get(), true);
  // From here IsActive is true, so swaps are held to the chapter that Enter sets up.
  gameObject().SetActive(true);
  cNumber = 0;
  Enter();
  for (auto& o : disableObjects) Show(o.get(), false);
}

void TutorialController::ConditionClear(ETutorialCondition _condition) {
  if (_condition == ETutorialCondition::NONE) return;
  // WaitUserInputLogic sends SWAP to the stage manager whenever the board comes to rest with a
  // move to make, so the first report precedes the player's first swap. It is dropped before the
  // other checks, whatever the chapter waits for.
  if (_condition == ETutorialCondition::SWAP && isFirstTurn) {
    isFirstTurn = false;
    return;
  }
  if (!IsActive() || _condition != condition) return;
  if (_condition == ETutorialCondition::TOUCH && touchDelayTime > 0) return;
  // ConditionClear and OnPointerDown share this delay, so one tap that reaches both moves on a
  // single chapter, and a tap just after a swap does not skip the chapter that follows.
  touchDelayTime = kTouchDelay;
  NextChapter();
}

void TutorialController::NextChapter() {
  // Exit has to come before the increment, because it unlights the cells of the chapter at
  // cNumber; after it, the old cells would stay lit.
  Exit();
  ++cNumber;
  if (Current()) Enter();
  else EndTutorial();
}

void TutorialController::Enter() {
  const TutorialChapter* c = Current();
  if (!c) return;
  engine::Log::Info("tutorial chapter " + std::to_string(cNumber + 1) + " of " + std::to_string(chapters.size()));
  SetCharacter(c->isShowCharacter);
  SetDarkBackgorund(c->isDarkBackground);
  SetHighlight(true);
  condition = c->condition;
  swapDirection = c->swapDirection;
  swapPosition = c->swapPosition;
  SetHand(c->isShowHand);
  if (engine::RectTransform* box = textboxRectTransform.get()) {
    box->gameObject().SetActive(c->explanation != "null");
    if (c->explanation != "null") {
      if (engine::ui::LocalizedText* term = tutoComponent.get()) term->SetTerm(c->explanation);
      else if (engine::ui::Text* t = explanationText.get()) t->SetText(c->explanation);
    }
    box->SetAnchoredPosition(c->isTextboxDown ? TextBoxYDownPosition : TextBoxYTopPosition);
    // A lowered text box brings the character out even when the chapter does not ask for it, so
    // this must follow SetCharacter above, which may have just hidden it.
    if (c->isTextboxDown && charRectTransform) {
      charRectTransform->gameObject().SetActive(true);
      if (TutorialCharacter* ch = character.get()) ch->PlayIdleAnimation();
    }
  }
  // Repeated for each chapter, so an object that was switched on in the meantime is hidden again.
  for (auto& o : disableObjects) Show(o.get(), false);
}

// Leaves the text box as it is: the next Enter sets it anew, and EndTutorial hides it.
void TutorialController::Exit() {
  SetCharacter(false);
  SetDarkBackgorund(false);
  SetHighlight(false);
  SetHand(false);
  condition = ETutorialCondition::NONE;
  swapDirection = EDirection::NONE;
  swapPosition = {0, 0};
}

// Works midway as well as after the last chapter. Midway, SetHighlight unlights the current
// chapter's cells; after the last, Exit has already done so and the call finds no chapter. With
// the object off, IsSwapAble lets every swap through.
void TutorialController::EndTutorial() {
  if (BlockManager* bm = BlockManager::GetInstance()) bm->HighlightOff();
  SetHighlight(false);
  SetDarkBackgorund(false);
  HideHand();
  if (textboxRectTransform) textboxRectTransform->gameObject().SetActive(false);
  gameObject().SetActive(false);
  condition = ETutorialCondition::NONE;
  for (auto& o : disableObjects) Show(o.get(), true);
  if (StageManager* sm = StageManager::GetInstance()) sm->ShowReward_PlayAdButton();
  engine::Log::Info("tutorial of stage " + std::to_string(StageManager::StageNumber) + " ended");
}

void TutorialController::HideHand() {
  if (handRectTransform) handRectTransform->gameObject().SetActive(false);
}

// Takes down the picture of the chapter but not the chapter itself: condition, swap and number
// stay, so IsSwapAble still holds the player to the same swap. The hand is left alone.
void TutorialController::CloseHighlight() {
  if (!IsActive()) return;
  Show(skipButton.get(), false);
  SetDarkBackgorund(false);
  if (textboxRectTransform) textboxRectTransform->gameObject().SetActive(false);
  SetCharacter(false);
  SetHighlight(false);
}

// A request to show the hand counts only if the current chapter uses it; a request to hide it
// always does.
void TutorialController::SetHandStatusExternal(bool value) {
  const TutorialChapter* c = Current();
  SetHand(value && c && c->isShowHand);
}

void TutorialController::SetHand(bool value) {
  engine::RectTransform* hand = handRectTransform.get();
  engine::Animator* anim = handAnimator.get();
  if (!hand || !anim) return;
  // All flags are cleared first, so a direction left from an earlier chapter is never set beside
  // the new one.
  for (const char* f : kHandFlags) anim->SetBool(f, false);
  if (!value) {
    hand->gameObject().SetActive(false);
    return;
  }
  const TutorialChapter* c = Current();
  hand->gameObject().SetActive(true);
  // Stays the world origin when the swap's cell has no tile.
  engine::Vector3 at{0, 0, 0};
  if (TileManager* tm = TileManager::GetInstance(); tm && c)
    if (GameTile* tile = tm->GetTileOrNull(c->swapPosition)) at = tile->transform().position();
  hand->SetAnchoredPosition(CanvasPoint(*hand, at));
  switch (c ? c->swapDirection : EDirection::NONE) {
    case EDirection::UP: anim->SetBool("Up", true); break;
    case EDirection::LEFT: anim->SetBool("Left", true); break;
    case EDirection::RIGHT: anim->SetBool("Right", true); break;
    case EDirection::DOWN: anim->SetBool("Down", true); break;
    // Other directions have no flag; the hand then shows with all four off.
    default: break;
  }
}

void TutorialController::SetCharacter(bool value) {
  engine::RectTransform* rt = charRectTransform.get();
  if (!rt) return;
  rt->gameObject().SetActive(value);
  if (value)
    if (TutorialCharacter* ch = character.get()) ch->PlayIdleAnimation();
}

// Switching on scales the effect colours it finds, so there must be a switch-off between two
// switch-ons or they darken twice, 113 to 28 to 7. Switching off writes fixed colours instead of
// scaling back, so repeated chapters do not drift; Exit does this after each chapter.
void TutorialController::SetDarkBackgorund(bool value) {
  GameObject* dark = darkBackground.get();
  if (!dark) return;
  dark->SetActive(value);
  for (auto& img : darkImages)
    if (engine::ui::Image* i = img.get()) i->SetColor(value ? Byte(66, 66, 66, 255) : Byte(255, 255, 255, 255));
  if (engine::ui::Text* t = darkMoveText.get()) {
    if (auto* o = t->gameObject().GetComponent<engine::ui::Outline>())
      o->SetEffectColor(value ? Quarter(o->effectColor()) : Byte(113, 71, 38, 255));
    t->SetColor(value ? Byte(63, 59, 19, 255) : Byte(255, 236, 76, 255));
  }
  if (engine::ui::Text* t = darkMoveCountText.get()) {
    if (auto* s = t->gameObject().GetComponent<engine::ui::Shadow>())
      s->SetEffectColor(value ? Quarter(s->effectColor()) : Byte(149, 95, 51, 255));
    if (auto* o = t->gameObject().GetComponent<engine::ui::Outline>())
      o->SetEffectColor(value ? Quarter(o->effectColor()) : Byte(113, 72, 38, 128));
    t->SetColor(value ? Byte(63, 59, 19, 255) : Byte(255, 236, 76, 255));
  }
}

// Reaches the blocks that lie in the chapter's cells at the time of the call, on three depths,
// besides the tiles themselves.
void TutorialController::SetHighlight(bool value) {
  const TutorialChapter* c = Current();
  if (!c) return;
  TileManager* tm = TileManager::GetInstance();
  for (engine::Vector2Int cell : c->highlightPosition) {
    if (!tm) continue;
    tm->SetSpecialHighlight(value, cell);
    if (GameTile* tile = tm->GetTileOrNull(cell))
      for (EDepth d : {EDepth::FLOOR, EDepth::NORMAL, EDepth::TOP})
        if (GameBlock* b = tile->GetBlockOrNULL(d)) b->SetHighlight(value);
  }
}

bool TutorialController::IsSwapAble(engine::Vector2Int position, EDirection direction) const {
  if (!IsActive()) return true;
  // Cell and direction must both match as passed: if the chapter wants (2,3) RIGHT, then (3,3)
  // LEFT is refused although it exchanges the same two cells. In a touch chapter no swap passes.
  if (condition == ETutorialCondition::SWAP && position == swapPosition && direction == swapDirection) return true;
  engine::Log::Info("tutorial: swap at " + std::to_string(position.x) + "," + std::to_string(position.y) +
                    " refused; chapter " + std::to_string(cNumber + 1) + " waits for another");
  return false;
}

void TutorialController::FixedUpdate() {
  touchDelayTime -= engine::Time::fixedDeltaTime();
  if (touchDelayTime < 0) touchDelayTime = 0;
}

bool TutorialController::OnPointerDown(const engine::PointerEvent&) {
  // There is no IsActive test here; EndTutorial sets the condition to NONE, which closes this way
  // too.
  if (condition == ETutorialCondition::TOUCH && touchDelayTime <= 0) {
    touchDelayTime = kTouchDelay;
    NextChapter();
  }
  return false;
}
