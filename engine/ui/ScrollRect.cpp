/*
 * Turns drags and normalized positions into moves of the content's anchored position, and reports
 * moves from a separate pass. Positions are compared in the viewport's own space: GetBounds brings
 * the content's corners there, and MoveContent carries a wanted shift back into the content's
 * parent space. OnPointerDrag moves the content at once but sends no notice. UpdateAll later steps
 * the active views; a step clamps, compares place and sizes with the last record and then invokes
 * onValueChanged, or returns early when nothing it reads has changed.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
std::vector<Ref<ScrollRect>>& All() {
  static std::vector<Ref<ScrollRect>> all;
  return all;
}
bool skipQuiet = true;
// Unlike ==, this counts -0 in place of 0 as a change, and an unchanged NaN as the same.
bool Same(Vector2 a, Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }  // bit for bit
}  // namespace

void ScrollRect::SetSkipQuietSteps(bool on) { skipQuiet = on; }

ScrollRect::ScrollRect() {
  All().emplace_back(this);
  UiSystem::Install();
}

ScrollRect::~ScrollRect() {
  std::erase_if(All(), [this](const Ref<ScrollRect>& r) { return !r || r.get() == this; });
}

void ScrollRect::SetContent(RectTransform* c) {
  content_ = c;
  // The quiet record describes the previous content, so the next step has to run in full.
  quiet_ = false;
  // Where it starts is not a move; anything after this is.
  havePrev_ = c != nullptr;
  if (c) {
    RectTransform* v = viewport();
    prevPos_ = c->transform().localPosition();
    prevSize_ = c->size();
    prevView_ = v ? v->size() : Vector2{};
  }
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::GetBounds(Bounds& b) const {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  if (!c || !v) return false;
  b.view = v->rect();
  Vector3 w[4];
  c->GetWorldCorners(w);
  // The extremes of all four corners give an upright box even when the content is rotated or
  // scaled against the viewport.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& p : w) {
    Vector3 l = v->transform().InverseTransformPoint(p);
    x0 = std::min(x0, l.x);
    y0 = std::min(y0, l.y);
    x1 = std::max(x1, l.x);
    y1 = std::max(y1, l.y);
  }
  b.content = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds b;
  if (!GetBounds(b)) return {};
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
    float range = contentSize - viewSize;
    // Equal sizes leave no range to divide by, so the axis reads 0. Otherwise a view from -50 of
    // size 100 over content from -150 of size 300 gives (-50 + 150) / 200 = 0.5.
    if (std::fabs(range) < 1e-4f) return 0.f;
    return (viewMin - contentMin) / range;
  };
  return {axis(b.view.x, b.view.width, b.content.x, b.content.width),
          axis(b.view.y, b.view.height, b.content.y, b.content.height)};
}

// Content move in the viewport's space, turned into the content's parent space.
void ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  if (!c || !v || (delta.x == 0 && delta.y == 0)) return;
  Transform* parent = c->transform().parent();
  // Two points are converted and subtracted, so offsets between the spaces cancel and only scale
  // and rotation act on the shift.
  Vector3 from = v->transform().TransformPoint({0, 0, 0}), to = v->transform().TransformPoint({delta.x, delta.y, 0});
  if (parent) {
    from = parent->InverseTransformPoint(from);
    to = parent->InverseTransformPoint(to);
  }
  c->SetAnchoredPosition(c->anchoredPosition() + Vector2{to.x - from.x, to.y - from.y});
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
  Bounds b;
  if (!GetBounds(b)) return;
  // Inverse of normalizedPosition: with the view's minimum at -50 and a range of 200, 0.5 asks for
  // a content minimum of -150. Values outside 0 to 1 are not limited here.
  float wantX = b.view.x - n.x * (b.content.width - b.view.width);
  float wantY = b.view.y - n.y * (b.content.height - b.view.height);
  MoveContent({horizontal_ ? wantX - b.content.x : 0.f, vertical_ ? wantY - b.content.y : 0.f});
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

bool ScrollRect::OnPointerDrag(const PointerEvent& e) {
  if (!content_) return false;
  if (dragSerial_ != EventSystem::pressSerial()) {  // a new press: wait for the threshold
    dragSerial_ = EventSystem::pressSerial();
    dragging_ = false;
  }
  if (!dragging_) {
    Vector2 d = e.position - EventSystem::pressPosition();
    if (std::sqrt(d.x * d.x + d.y * d.y) < EventSystem::dragThreshold) return false;
    dragging_ = true;
    // Measured from where the threshold was crossed, not from the press, so the content does not
    // jump by the distance already covered.
    dragStart_ = e.position;
    contentStart_ = content_->anchoredPosition();
  }
  // Screen px to content-parent units along the allowed axes.
  RectTransform* space = content_->parentRect() ? content_->parentRect() : content_.get();
  Vector2 a, b;
  if (!space->ScreenPointToLocalPoint(dragStart_, a) || !space->ScreenPointToLocalPoint(e.position, b)) return true;
  if (space == content_.get()) {  // no parent rect: scale only
    Vector3 s = content_->transform().localScale();
    a = {a.x * s.x, a.y * s.y};
    b = {b.x * s.x, b.y * s.y};
  }
  Vector2 moved{horizontal_ ? b.x - a.x : 0.f, vertical_ ? b.y - a.y : 0.f};
  // Always the saved start plus the whole drag, so clamping or rounding in earlier events does not
  // build up.
  content_->SetAnchoredPosition(contentStart_ + moved);
  if (movement_ == MovementType::Clamped) Clamp();
  return true;
}

void ScrollRect::Clamp() {
  Bounds b;
  if (!GetBounds(b)) return;
  RectTransform* c = content_.get();
  // Shift that keeps the content covering the view. For a view from -50 to 50 and content of size
  // 300, the content minimum may lie between -250 and -50, so one at -20 is moved by -30. Content
  // that is smaller is placed by its pivot in the spare room: size 60 with pivot 0.5 leaves 20 on
  // each side.
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize, float pivot) {
    if (contentSize <= viewSize) return viewMin + (viewSize - contentSize) * pivot - contentMin;
    float lo = viewMin + viewSize - contentSize, hi = viewMin;
    return std::clamp(contentMin, lo, hi) - contentMin;
  };
  Vector2 p = c->pivot();
  MoveContent({horizontal_ ? axis(b.view.x, b.view.width, b.content.x, b.content.width, p.x) : 0.f,
               vertical_ ? axis(b.view.y, b.view.height, b.content.y, b.content.height, p.y) : 0.f});
}

void ScrollRect::Step(uint64_t mark) {
  // Has to come before the clamp choice below, which for Elastic depends on whether a drag is
  // still going on.
  if (dragging_ && (!EventSystem::pointerHeld() || dragSerial_ != EventSystem::pressSerial())) dragging_ = false;
  RectTransform* c = content_.get();
  if (!c) return;
  // Elastic content springs back once let go; we put it back at once.
  const bool clamps = movement_ == MovementType::Clamped || (movement_ == MovementType::Elastic && !dragging_);
  RectTransform* v = viewport();
  // The clamp and the move check read only the two rects' sizes and pivots and the transforms above them.
  if (quiet_ && skipQuiet && havePrev_ && v == quietView_ && clamps == quietClamps_ && horizontal_ == quietH_ &&
      vertical_ == quietV_ && c->transform().changeStamp() <= quietMark_ &&
      (!v || v->transform().changeStamp() <= quietMark_) && Same(c->pivot(), quietPivot_) &&
      (!v || Same(v->pivot(), quietViewPivot_)) && Same(c->size(), prevSize_) &&
      Same(v ? v->size() : Vector2{}, prevView_))
    return;
  // Recorded before Clamp runs and against a mark taken earlier still, so a move made by Clamp or
  // a handler is newer than the record and forces another full step.
  quiet_ = true;
  quietMark_ = mark;
  quietView_ = v;
  quietClamps_ = clamps;
  quietH_ = horizontal_;
  quietV_ = vertical_;
  quietPivot_ = c->pivot();
  quietViewPivot_ = v ? v->pivot() : Vector2{};
  if (clamps) Clamp();
  Vector3 pos = c->transform().localPosition();
  Vector2 size = c->size(), view = v ? v->size() : Vector2{};
  if (havePrev_ && pos == prevPos_ && size == prevSize_ && view == prevView_) return;
  bool first = !havePrev_;
  havePrev_ = true;
  // Stored before the notice, so a move made by the handler differs from the record and is
  // reported by the next pass.
  prevPos_ = pos;
  prevSize_ = size;
  prevView_ = view;
  if (first) return;  // where it starts is not a move
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::UpdateAll() {
  static bool running = false;
  if (running) return;  // a handler never gets a nested notice
  running = true;
  static std::vector<Ref<ScrollRect>> list;  // no nested run, so one buffer does
  // Steps a copy, because a handler may create or destroy scroll views and so change All(); each
  // ref is checked again when its turn comes.
  list.assign(All().begin(), All().end());
  bool marked = false;
  uint64_t mark = 0;
  for (const Ref<ScrollRect>& r : list) {
    ScrollRect* s = r.get();
    if (!s || !s->isActiveAndEnabled()) continue;
    if (!marked) {  // one mark a frame, and none where no scroll view is on
      mark = Transform::NextMark();
      marked = true;
    }
    Guard("ScrollRect", *s, [&] { s->Step(mark); });
  }
  list.clear();
  running = false;
}

}  // namespace engine::ui
