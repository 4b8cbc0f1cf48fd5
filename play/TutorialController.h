#pragma once
// The guided tutorial of a stage: one chapter at a time dims the board but for its highlighted cells,
// shows the hand demonstrating one swap, the character and a text box, and waits for a swap or a touch.
// Its object being active is what makes the tutorial active.
#include <string>
#include <vector>

#include "core/EDirection.h"
#include "core/ETutorialCondition.h"
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "play/TutorialChapter.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class RectTransform;
class Image;
class Text;
class LocalizedText;
}  // namespace ui
using ui::RectTransform;
}  // namespace engine
class TutorialCharacter;

class TutorialController : public engine::Component {
 public:
  template <class T>
  using Ref = engine::Ref<T>;
  Ref<engine::GameObject> darkBackground;
  Ref<engine::RectTransform> charRectTransform;
  Ref<TutorialCharacter> character;
  Ref<engine::ui::Text> explanationText;
  Ref<engine::ui::LocalizedText> tutoComponent;
  Ref<engine::Animator> handAnimator;
  Ref<engine::RectTransform> handRectTransform;
  Ref<engine::RectTransform> textboxRectTransform;
  Ref<engine::GameObject> skipButton;
  std::vector<Ref<engine::GameObject>> disableObjects;
  std::vector<Ref<engine::ui::Image>> darkImages;
  Ref<engine::ui::Text> darkMoveText, darkMoveCountText;
  bool isFirstTurn = true;
  engine::Vector2 TextBoxYTopPosition{0, 225};
  engine::Vector2 TextBoxYDownPosition{0, -300};
  std::vector<TutorialChapter> chapters;
  int cNumber = 0;
  float touchDelayTime = 0;

  ETutorialCondition Condition() const { return condition; }
  EDirection SwapDirection() const { return swapDirection; }
  engine::Vector2Int SwapPosition() const { return swapPosition; }
  // Whether the tutorial runs: the controller's object is on.
  bool IsActive() const;

  void Init();
  // Starts the first chapter; a tutorial without chapters stays off, so the stage plays freely.
  void TutorialStart();
  void ConditionClear(ETutorialCondition _condition);
  void NextChapter();
  void Enter();
  void Exit();
  void EndTutorial();
  void HideHand();
  void CloseHighlight();
  void SetHandStatusExternal(bool value);
  void SetHand(bool value);
  void SetCharacter(bool value);
  void SetDarkBackgorund(bool value);
  void SetHighlight(bool value);
  // The swap rule while the tutorial runs: only the current chapter's swap.
  bool IsSwapAble(engine::Vector2Int position, EDirection direction) const;

 protected:
  void FixedUpdate() override;
  bool OnPointerDown(const engine::PointerEvent& e) override;

 private:
  const TutorialChapter* Current() const;
  ETutorialCondition condition = ETutorialCondition::NONE;
  EDirection swapDirection = EDirection::NONE;
  engine::Vector2Int swapPosition{0, 0};
};
