#include "engine/ui/RectTransform.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiStructure.h"

namespace engine::ui {

namespace detail {
// Never freed: rects destroyed at exit still take themselves off it.
std::vector<RectTransform*>& LayoutQueue() {
  static auto* queue = new std::vector<RectTransform*>;
  return *queue;
}
bool layoutEverything = true;
}  // namespace detail

RectTransform::RectTransform() {
  static const bool listening = (Transform::SetReparentListener(Reparented), true);
  (void)listening;
  detail::UiStructureChanged();
  transform().SetWatcher(this);
  MarkForLayout();
}

RectTransform::~RectTransform() {
  detail::UiStructureChanged();
  if (transform().watcher() == this) transform().SetWatcher(nullptr);
  if (queued_) std::erase(detail::LayoutQueue(), this);
  // Taken off a living object: its children lose their parent rect.
  if (!gameObject().isPendingDestroy()) detail::layoutEverything = true;
}

// Every rect of a re-parented subtree is laid out again: its parent rect, and maybe its tree, changed.
void RectTransform::Reparented(GameObject& moved) {
  detail::UiStructureChanged();
  struct Mark {
    static void Subtree(GameObject& go) {
      if (RectTransform* rt = go.GetComponent<RectTransform>()) rt->MarkForLayout();
      for (GameObject* child : go.children()) Subtree(*child);
    }
  };
  Mark::Subtree(moved);
}

void RectTransform::Look() const {
  if (looked_ == detail::uiStructure) return;
  canvas_ = gameObject().GetComponent<Canvas>();
  GameObject* p = gameObject().parent();
  parent_ = p ? p->GetComponent<RectTransform>() : nullptr;
  looked_ = detail::uiStructure;
}

void RectTransform::MarkForLayout() {
  if (queued_) return;
  queued_ = true;
  detail::LayoutQueue().push_back(this);
}

// Moved by something other than layout (a tween, SetPosition, a re-parent).
void RectTransform::TransformMoved() {
  if (queued_) return;
  Vector3 lp = transform().localPosition();
  if (!haveWritten_ || lp.x != written_.x || lp.y != written_.y) MarkForLayout();
}

RectTransform* RectTransform::parentRect() const {
  Look();
  return parent_;
}

Vector2 RectTransform::size() const {
  Look();
  if (const Canvas* c = canvas_; c && c->isRootCanvas() && c->isScreenSpace())
    return c->rootSize();
  Vector2 parent;
  if (const RectTransform* p = parentRect()) parent = p->size();
  return {parent.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, parent.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
}

Vector2 RectTransform::ReferencePoint() const {
  const RectTransform* p = parentRect();
  return p ? ReferenceIn(p->rect()) : Vector2{};
}

Vector2 RectTransform::ReferenceIn(const Rect& pr) const {
  Vector2 a{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
  Vector2 b{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
  return {a.x + (b.x - a.x) * pivot_.x, a.y + (b.y - a.y) * pivot_.y};
}

bool RectTransform::IsScreenRoot() const {
  Look();
  const Canvas* c = canvas_;
  return c && c->isRootCanvas() && c->isScreenSpace();
}

// A move of the Transform since our last write (a tween, SetPosition, a re-parent) becomes the anchored position.
void RectTransform::Sync() const {
  if (haveWritten_) {
    Vector3 lp = transform().localPosition();
    if (lp.x == written_.x && lp.y == written_.y) return;
  }
  SyncAt(haveWritten_ ? ReferencePoint() : Vector2{});
}

void RectTransform::SyncAt(Vector2 ref) const {
  Vector3 lp = transform().localPosition();
  if (!haveWritten_) {  // a new rect starts at its anchors, whatever the Transform held
    anchored_ = {};
    written_ = lp;
    haveWritten_ = true;
    return;
  }
  if (lp.x == written_.x && lp.y == written_.y) return;
  anchored_ = {lp.x - ref.x, lp.y - ref.y};
  written_ = lp;
}

namespace {
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

// Setting anchors writes the Transform at once (ApplyLayout) and queues the rect for the frame's layout. Both do
// nothing when the anchors are the ones held, the Transform is where layout last put it (Sync takes nothing in),
// the place worked out now is that place, and the pass, from the parent's last rect, would give this rect the
// same place and rect again (so no child is laid out). A parent whose rect changes lays its children out anyway.
bool RectTransform::AnchorsAlreadySettled(Vector2 min, Vector2 max) const {
  if (!SameBits(anchorMin_.x, min.x) || !SameBits(anchorMin_.y, min.y) || !SameBits(anchorMax_.x, max.x) ||
      !SameBits(anchorMax_.y, max.y) || !haveWritten_)
    return false;
  const Vector3 lp = transform().localPosition();
  if (!(lp.x == written_.x && lp.y == written_.y)) return false;
  auto placesAt = [&](Vector2 ref) {
    return SameBits(ref.x + anchored_.x, lp.x) && SameBits(ref.y + anchored_.y, lp.y) && SameBits(written_.x, lp.x) &&
           SameBits(written_.y, lp.y) && SameBits(written_.z, lp.z);
  };
  if (!IsScreenRoot() && !placesAt(ReferencePoint())) return false;
  if (queued_) return true;  // laid out in this frame's pass anyway
  const RectTransform* p = parentRect();
  if (!laid_ || (p && !p->laid_)) return false;
  const Rect* parent = p ? &p->laidRect_ : nullptr;
  if (!placesAt(parent ? ReferenceIn(*parent) : Vector2{})) return false;
  const Vector2 ps = parent ? Vector2{parent->width, parent->height} : Vector2{};
  const Vector2 s{ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  const Rect own{-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
  return std::memcmp(&own, &laidRect_, sizeof(Rect)) == 0;
}

void RectTransform::ApplyLayout() {
  if (IsScreenRoot()) return;
  Sync();
  Vector2 ref = ReferencePoint();
  Vector3 lp = transform().localPosition();
  lp.x = ref.x + anchored_.x;
  lp.y = ref.y + anchored_.y;
  written_ = lp;
  transform().SetLocalPosition(lp);
}

Rect RectTransform::ApplyLayoutIn(const Rect* parent) {
  const Vector2 ref = parent ? ReferenceIn(*parent) : Vector2{};
  SyncAt(ref);
  Vector3 lp = transform().localPosition();
  lp.x = ref.x + anchored_.x;
  lp.y = ref.y + anchored_.y;
  written_ = lp;
  transform().SetLocalPosition(lp);
  const Vector2 ps = parent ? Vector2{parent->width, parent->height} : Vector2{};
  const Vector2 s{ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  MarkForLayout();
  Sync();
  anchored_ = v;
  ApplyLayout();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  MarkForLayout();
  Sync();
  anchorMin_ = v;
  ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  MarkForLayout();
  Sync();
  anchorMax_ = v;
  ApplyLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  MarkForLayout();
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  ApplyLayout();
}

void RectTransform::SetPivot(Vector2 v) {
  MarkForLayout();
  Sync();
  pivot_ = v;
  ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  MarkForLayout();
  Sync();
  sizeDelta_ = v;
  ApplyLayout();
}

Vector2 RectTransform::offsetMin() const {
  Vector2 ap = anchoredPosition();
  return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  Vector2 ap = anchoredPosition();
  return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  sizeDelta_ = sizeDelta_ - d;
  Vector2 ap = anchoredPosition();
  SetAnchoredPosition({ap.x + d.x * (1 - pivot_.x), ap.y + d.y * (1 - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  sizeDelta_ = sizeDelta_ + d;
  Vector2 ap = anchoredPosition();
  SetAnchoredPosition({ap.x + d.x * pivot_.x, ap.y + d.y * pivot_.y});
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (!canvas) return false;
  Vector3 world{screen.x, screen.y, 0};
  if (!canvas->isScreenSpace()) {
    engine::Camera* cam = canvas->eventCamera();
    if (!cam) return false;
    world = cam->ScreenToWorldPoint(world);
  }
  Vector3 l = transform().InverseTransformPoint(world);
  local = {l.x, l.y};
  return true;
}

Vector2 RectTransform::ScreenPoint() const {
  Vector3 p = transform().position();
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (canvas && !canvas->isScreenSpace())
    if (engine::Camera* cam = canvas->eventCamera()) p = cam->WorldToScreenPoint(p);
  return {p.x, p.y};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  const Transform& t = transform();
  out[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
  out[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
  out[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
  out[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

}  // namespace engine::ui
