#pragma once
// One stage on the world map or a stage list: its number, picture, stars, text colours and the press that starts
// the stage. The lobby's main Play button is a StageButton without a star child.
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Sprite;
class Animator;
namespace ui {
class Image;
class Text;
class Outline;
class Shadow;
class Button;
}  // namespace ui
}  // namespace engine

struct TextColorList {
  engine::Color MainColorText{1, 1, 1, 1};
  engine::Color TextShadowColor{0, 0, 0, 1};
  engine::Color TextOutlineColor{0, 0, 0, 1};
};

class StageButton : public engine::Component {
 public:
  using SpritePtr = std::shared_ptr<const engine::Sprite>;

  int _stageNum = 0;
  engine::Ref<engine::ui::Image> buttonImage;
  engine::Ref<engine::ui::Image> _childStars;
  engine::Ref<engine::ui::Image> _childMission;
  engine::Ref<engine::ui::Text> stageNumberText;
  engine::Ref<engine::ui::Shadow> stageNumberShadow;
  engine::Ref<engine::ui::Outline> stageNumberOutline;
  TextColorList beforeTextColorList, nowTextColorList, futureTextColorList;
  engine::Ref<engine::GameObject> obj_Tint;
  engine::Ref<engine::GameObject> stageRewardBox;

  // Press handlers (bound to the button's press by the scene).
  void StageStart();
  void GameSceneStart();
  void EditorSceneStart();
  void FastStageStart();

  int _getStageNum() const { return _stageNum; }
  void Set_getStageNum(int num);
  void SetStars(const SpritePtr& star);
  void SetMission(const SpritePtr& mission);
  void SetButtonSprite(const SpritePtr& sprite);
  engine::GameObject* SetRewardBox() const { return stageRewardBox.get(); }
  void SetRewardBox(engine::GameObject* box);
  engine::GameObject* GetTint() const { return obj_Tint.get(); }
  void SetTint(engine::GameObject* tint) { obj_Tint = engine::Ref<engine::GameObject>(tint); }
  engine::ui::Text* GetText() const { return stageNumberText.get(); }
  engine::ui::Shadow* GetShadow() const { return stageNumberShadow.get(); }
  engine::ui::Outline* GetOutline() const { return stageNumberOutline.get(); }
  std::vector<engine::Color> GetTextColors(int num) const;

  // Shared steps of the three looks.
  void ReleaseTint();
  void ApplyColorSet(int k);
  void SetInteractable(bool on);
  void SetTrigger(const char* name);
  engine::Animator* animator() const;

 protected:
  void Start() override;

 private:
  engine::Sequence SceneChange();
};
