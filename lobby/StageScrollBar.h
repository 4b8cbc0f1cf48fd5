#pragma once
// A draggable thumb beside a stage list; it hides itself 4 s after the last scroll.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

class StageScrollBar : public engine::Component {
 public:
  static constexpr float kHideAfter = 4.f;

  engine::Ref<engine::GameObject> _stageViewPort;  // the object carrying the list the thumb scrolls
  engine::Ref<engine::ui::RectTransform> ScrollButton;
  engine::Ref<engine::ui::RectTransform> Rect;
  float ScrollActiveDelay = 0;

  void SetScrollActiveDelay(float value) { ScrollActiveDelay = value; }
  void OnClickScrollBar(float YPosition, float YPixel);
  void ScrollRectValueChange(float ScrollRectValue);

  bool OnPointerDown(const engine::PointerEvent& e) override;
  bool OnPointerDrag(const engine::PointerEvent& e) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  float ThumbTravel() const;  // bar height minus thumb height
};
