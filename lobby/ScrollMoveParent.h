/*
 * Declares a component whose pattern of button kinds, templates and layout values are public
 * fields that start empty or at zero, while its methods create, renumber and move what the shelf
 * holds.
 */
#pragma once
// One shelf of the shelf list: a fixed pattern of stage buttons and decorations, renumbered as a whole.
#include <vector>

#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

class DynamicScrollList_Pebblin;
class StageButton;

enum class ButtonKined { Button = 0, Decoration1 = 1, Decoration2 = 2, Decoration3 = 3 };

class ScrollMoveParent : public engine::Component {
 public:
  std::vector<ButtonKined> myButtons;
  engine::Ref<DynamicScrollList_Pebblin> scrollList;
  engine::TemplateRef stageButton, decoObject;
  engine::Vector2 mPadding{0, 0}, DecoPadding{0, 0};
  float mSpacingX = 0;
  engine::Vector2 deskSize{0, 0};
  int DecoButtonTotalCount = 0;
  // Buttons and decorations sit in separate lists, so once kinds are mixed an index here need not
  // match one in myButtons.
  std::vector<engine::Ref<StageButton>> buttonList;
  std::vector<engine::Ref<engine::GameObject>> DecoButton;

  int GetButtonCount() const;
  void CreateButtons();
  engine::GameObject* CreateEmptyButton(engine::Vector3 MyPos);
  void ChangeButtons(int FirstStage);
  void PositionChange(int Value);
};
