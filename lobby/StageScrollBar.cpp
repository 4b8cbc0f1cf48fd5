/*
 * Turns a press or drag into a thumb position and a 0 to 1 scroll value for the list, and moves
 * the thumb when the list reports its own scrolling. Both paths count the thumb's y from the bar's
 * foot while 0 is the list's top, so the value is flipped. Update hides the bar once its delay
 * runs out.
 */
#include "lobby/StageScrollBar.h"

#include <algorithm>

#include "engine/core/PointerEvent.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "lobby/StageList.h"

using namespace engine;

void StageScrollBar::Awake() { Rect = Ref<RectTransform>(gameObject().GetComponent<RectTransform>()); }

// A bar nothing scrolls goes 0.1 s after it comes up.
void StageScrollBar::Start() { ScrollActiveDelay = 3.9f; }

void StageScrollBar::Update() {
  ScrollActiveDelay += Time::deltaTime();
  if (ScrollActiveDelay > kHideAfter) gameObject().SetActive(false);
}

float StageScrollBar::ThumbTravel() const {
  const float h = Rect.get() ? Rect->size().y : 0.f;
  const float a = ScrollButton.get() ? ScrollButton->size().y : 0.f;
  return h - a;
}

void StageScrollBar::OnClickScrollBar(float YPosition, float YPixel) {
  ScrollActiveDelay = 0;
  RectTransform* bar = Rect.get();
  RectTransform* thumb = ScrollButton.get();
  if (!bar || !thumb || YPixel <= 0) return;
  RectTransform* parent = bar->parentRect();
  // Pixels become the parent's units, and the thumb is centred on the pointer. With 960 of 1920
  // pixels, a 1920 parent, a 1500 bar 80 up and a 180 thumb, y is 960 - 80 - 90 = 790 and the
  // value 1 - 790 / 1320 = 0.4.
  const float Y = YPosition / YPixel * (parent ? parent->size().y : bar->size().y);
  const float a = thumb->size().y, h = bar->size().y, o = bar->offsetMin().y;
  float y;
  if (o > Y - a / 2)
    y = 0;
  else if (Y - o + a / 2 > h)
    y = h - a;
  else
    y = Y - o - a / 2;
  Vector3 p = thumb->transform().localPosition();
  thumb->transform().SetLocalPosition({p.x, y, p.z});
  const float travel = h - a;
  // A thumb as tall as its bar has nowhere to go: the list stays where it is.
  if (travel <= 0) return;
  const float value = 1 - y / travel;
  GameObject* target = _stageViewPort.get();
  if (!target) return;
  // The bar drives whichever list its object carries, the grid or the shelves.
  if (auto* list = target->GetComponent<StageList>()) list->ScrollBarValueChange(value);
}

// Moves only the thumb and does not call the list, so the two cannot drive each other in a circle.
void StageScrollBar::ScrollRectValueChange(float ScrollRectValue) {
  RectTransform* thumb = ScrollButton.get();
  if (!thumb) return;
  Vector3 p = thumb->transform().localPosition();
  thumb->transform().SetLocalPosition({p.x, (1 - std::clamp(ScrollRectValue, 0.f, 1.f)) * ThumbTravel(), 0});
}

bool StageScrollBar::OnPointerDown(const PointerEvent& e) {
  OnClickScrollBar(e.position.y, float(Screen::height()));
  return true;
}

bool StageScrollBar::OnPointerDrag(const PointerEvent& e) {
  if (e.camera) OnClickScrollBar(e.position.y, float(Screen::height()));
  return true;
}
