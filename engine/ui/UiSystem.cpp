#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "engine/backend/sdl/TextRaster.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Ads.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiStructure.h"

namespace engine::ui {

namespace detail {
void PointerPass(const PointerFrame& frame);
void ClickPass(const PointerFrame& frame);
}  // namespace detail

namespace {

bool incrementalLayout = true;

void LayoutPhase() {
  UiSystem::Layout();
  ScrollRect::UpdateAll();
}

std::optional<Rect> Intersect(std::optional<Rect> a, Rect b) {
  if (!a) return b;
  float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
  float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Bounds of a rect's corners after a mapping.
template <class F>
Rect MappedBounds(const RectTransform& rt, F&& map) {
  Vector3 c[4];
  rt.GetWorldCorners(c);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vector3& p : c) {
    Vector2 q = map(p);
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// What a subtree inherits while it is walked.
struct Inherited {
  float alpha = 1;
  std::optional<Rect> clip;  // in the walk's space
  bool blocks = true;
};

// Applies the groups and mask of one object to what its children inherit.
template <class F>
void Enter(const GameObject& go, Inherited& s, F&& map) {
  for (const CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    s.alpha = g->ignoreParentGroups() ? g->alpha() : s.alpha * g->alpha();
    s.blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : s.blocks && g->blocksRaycasts();
  }
  if (const RectMask* m = go.GetComponent<RectMask>(); m && m->enabled())
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) s.clip = Intersect(s.clip, MappedBounds(*rt, map));
}

// What the ancestors of a nested canvas pass down to it (up to its root canvas).
template <class F>
Inherited FromAncestors(const Canvas& canvas, F&& map) {
  std::vector<const GameObject*> chain;
  const GameObject* root = &canvas.rootCanvas()->gameObject();
  for (const GameObject* g = canvas.gameObject().parent(); g; g = g->parent()) {
    chain.push_back(g);
    if (g == root) break;
  }
  Inherited s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) Enter(**it, s, map);
  return s;
}

// Depth-first over a canvas tree, skipping nested canvases that draw on their own.
template <class Visit, class F>
void Walk(const Canvas& canvas, GameObject& go, Inherited s, F&& map, Visit&& visit) {
  if (!go.activeInHierarchy() || go.isPendingDestroy()) return;
  if (&go != &canvas.gameObject())
    if (const Canvas* c = go.GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting()) return;
  Enter(go, s, map);
  visit(go, s);
  for (GameObject* child : go.children()) Walk(canvas, *child, s, map, visit);
}

bool InQuad(const Vector2 q[4], Vector2 p) {
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    Vector2 a = q[i], b = q[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (std::fabs(cross) < 1e-6f) continue;
    int s = cross > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

// Screen px (y up) of a canvas's world space.
std::function<Vector2(Vector3)> ScreenMap(const Canvas& canvas) {
  if (canvas.isScreenSpace()) return [](Vector3 p) { return Vector2{p.x, p.y}; };
  engine::Camera* cam = canvas.eventCamera();
  if (!cam) return {};
  return [cam](Vector3 p) {
    Vector3 s = cam->WorldToScreenPoint(p);
    return Vector2{s.x, s.y};
  };
}

void DrawAdCountdown(DrawList& out) {
  sdk::AdOverlay ad = sdk::Ads::overlay();
  if (!ad.visible) return;
  float w = float(out.width), h = float(out.height);
  out.AddRect({0, 0, w, h}, {0, 0, 0, 0.75f}, "AdOverlay");
  std::string secs = std::to_string(std::max(0, int(std::ceil(ad.secondsLeft - 1e-6))));
  int px = int(std::lround(h * 0.08f));
  TextImages img = TextRaster::Render(secs, "", px, 0);
  if (!img.fill) return;
  float iw = float(img.fill->width()), ih = float(img.fill->height());
  Vector2 c[4] = {{(w - iw) / 2, (h - ih) / 2}, {(w + iw) / 2, (h - ih) / 2}, {(w + iw) / 2, (h + ih) / 2}, {(w - iw) / 2, (h + ih) / 2}};
  out.AddQuad(c, {0, 0, 1, 1}, img.fill, Color::white(), "AdOverlay").text = secs;
}

}  // namespace

namespace detail {
std::vector<RectTransform*>& LayoutQueue();
extern bool layoutEverything;
}  // namespace detail

// Layout of the canvas trees. A rect's place depends on its own values, its Transform (when something else moved
// it) and its parent's rect; the rects whose own inputs changed are queued (setters, moves, re-parents, new
// rects), the roots are checked each pass (screen, camera, scaler), and a rect whose rect comes out different
// lays its children out again. The set of root canvases changing, or a rect taken off a living object, makes the
// next pass walk everything.
class LayoutPass {
 public:
  static void Run();

 private:
  struct Root {
    Canvas* canvas;
    uint64_t creation;  // a new canvas may take a destroyed one's address
    bool screen;
    bool operator==(const Root&) const = default;
  };
  struct Queued {
    int depth;
    RectTransform* rect;
  };
  static bool Same(const Rect& a, const Rect& b) { return std::memcmp(&a, &b, sizeof(Rect)) == 0; }
  static void Note(RectTransform& rt, const Rect& own) {
    rt.queued_ = false;
    rt.laid_ = true;
    rt.laidRect_ = own;
  }
  // Whole subtree, parent rects handed down (deep editor panels made working them out per rect the bulk of a frame).
  static void Everything(GameObject& go, const Rect* parent) {
    const Rect* forChildren = nullptr;
    if (RectTransform* rt = go.GetComponent<RectTransform>()) {
      ++visited_;
      Note(*rt, rt->ApplyLayoutIn(parent));
      forChildren = &rt->laidRect_;
    }
    for (GameObject* child : go.children()) Everything(*child, forChildren);
  }
  static void Children(GameObject& go, const Rect& own) {
    for (GameObject* child : go.children())
      if (RectTransform* rt = child->GetComponent<RectTransform>()) One(*rt, &own);
  }
  static void One(RectTransform& rt, const Rect* parent) {
    ++visited_;
    Rect own = rt.ApplyLayoutIn(parent);
    bool changed = !rt.laid_ || !Same(own, rt.laidRect_);
    Note(rt, own);
    if (changed) Children(rt.gameObject(), rt.laidRect_);
  }
  // A root canvas: a screen-space one takes the screen's size and stays where Run put it. `screenSize`: that
  // size as Run just worked it out for this canvas (viewport / scale factor), when known.
  static void RootOf(GameObject& root, bool screen, bool everything, RectTransform* rt, const Canvas* canvas = nullptr,
                     const Vector2* screenSize = nullptr) {
    if (!rt) {
      if (everything)
        for (GameObject* child : root.children()) Everything(*child, nullptr);
      return;
    }
    Rect own;
    if (screen) {
      rt->Look();
      if (screenSize && rt->canvas_ == canvas) {  // what rect() gives: its own canvas is this screen-space root
        const Vector2 s = *screenSize;
        own = {-s.x * rt->pivot_.x, -s.y * rt->pivot_.y, s.x, s.y};
      } else {
        own = rt->rect();
      }
    } else {
      std::optional<Rect> parent;
      if (const RectTransform* p = rt->parentRect()) parent = p->rect();
      own = rt->ApplyLayoutIn(parent ? &*parent : nullptr);
    }
    bool changed = !rt->laid_ || !Same(own, rt->laidRect_);
    Note(*rt, own);
    if (everything) {
      for (GameObject* child : root.children()) Everything(*child, &rt->laidRect_);
    } else if (changed) {
      Children(root, rt->laidRect_);
    }
  }
  static bool Queue();
  static void ClearQueue() {
    for (RectTransform* rt : detail::LayoutQueue()) rt->queued_ = false;
    detail::LayoutQueue().clear();
  }

  static inline std::vector<Root> roots_, lastRoots_;
  static inline std::vector<Queued> work_;

 public:
  static inline int visited_ = 0;
};

// The queued rects, parents before children; false when one sits below a rect never laid out (walk everything).
bool LayoutPass::Queue() {
  work_.clear();
  for (RectTransform* rt : detail::LayoutQueue()) {
    if (rt->chainLooked_ != detail::uiStructure) {  // only canvases made or taken off and re-parents change it
      GameObject* top = nullptr;
      int depth = 0;
      for (GameObject* g = &rt->gameObject(); g; g = g->parent(), ++depth)
        if (g->GetComponent<Canvas>()) top = g;
      rt->chainTop_ = top;
      rt->chainDepth_ = depth;
      rt->chainLooked_ = detail::uiStructure;
    }
    GameObject* const top = rt->chainTop_;
    const int depth = rt->chainDepth_;
    bool laidOut = false;
    if (top && top != &rt->gameObject())
      for (const Root& r : roots_)
        if (&r.canvas->gameObject() == top) laidOut = true;
    if (laidOut) work_.push_back({depth, rt});
    else rt->queued_ = false;  // a root (done each pass), or outside every laid-out tree
  }
  detail::LayoutQueue().clear();
  // Parents first, in queue order among equals (a stable sort; a few a frame, so without stable_sort's buffer).
  for (size_t i = 1; i < work_.size(); ++i)
    for (size_t j = i; j > 0 && work_[j].depth < work_[j - 1].depth; --j) std::swap(work_[j], work_[j - 1]);
  for (const Queued& q : work_) {
    if (!q.rect->queued_) continue;  // laid out below a changed parent already
    GameObject* p = q.rect->gameObject().parent();
    RectTransform* prt = p ? p->GetComponent<RectTransform>() : nullptr;
    if (prt && !prt->laid_) {
      for (const Queued& w : work_) w.rect->queued_ = false;
      return false;
    }
    One(*q.rect, prt ? &prt->laidRect_ : nullptr);
  }
  return true;
}

void LayoutPass::Run() {
  visited_ = 0;
  roots_.clear();
  for (Canvas* c : Canvas::all())
    if (!c->isPendingDestroy() && c->isRootCanvas()) roots_.push_back({c, c->creationIndex(), c->isScreenSpace()});
  bool everything = !incrementalLayout || detail::layoutEverything || roots_ != lastRoots_;
  detail::layoutEverything = false;
  for (const Root& r : roots_) {
    GameObject& go = r.canvas->gameObject();
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (r.screen) {
      Rect v = r.canvas->viewport();
      Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
      float s = r.canvas->scaleFactor();
      Transform& tr = go.transform();
      const Vector3 p = tr.position();
      const Vector3 at{v.x + v.width * pivot.x, v.y + v.height * pivot.y, p.z};
      // Put in place again at the very same spot, a top-level root would only queue its own rect, which the
      // queue drops (a root is laid out here each pass).
      if (tr.parent() || std::memcmp(&at, &p, sizeof at) != 0) tr.SetPosition(at);
      tr.SetLocalScale({s, s, 1});
      const Vector2 size{v.width / s, v.height / s};  // Canvas::rootSize, from the same two values
      RootOf(go, true, everything, rt, r.canvas, &size);
    } else {
      RootOf(go, false, everything, rt);
    }
  }
  if (!everything && !Queue()) {
    ClearQueue();
    for (const Root& r : roots_)
      RootOf(r.canvas->gameObject(), r.screen, true, r.canvas->gameObject().GetComponent<RectTransform>());
  }
  ClearQueue();
  lastRoots_ = roots_;
}

void UiSystem::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  InputSystem::Install();
  RenderSystem::Install();
  App::AddPhaseHook(Phase::UiLayout, LayoutPhase);
  InputSystem::AddPass(InputPass::BeforeColliders, detail::PointerPass);
  InputSystem::AddPass(InputPass::AfterColliders, detail::ClickPass);
  RenderSystem::AddOverlay(DrawOverlays);
}

void UiSystem::SetIncrementalLayout(bool on) { incrementalLayout = on; }

void UiSystem::Layout() { LayoutPass::Run(); }

int UiSystem::rectsLaidOutLastPass() { return LayoutPass::visited_; }

void UiSystem::DrawCanvas(Canvas& canvas, const RenderView* view, DrawList& out, const DrawItem& proto) {
  UiPainter painter;
  painter.out = &out;
  painter.proto = proto;
  if (view) {
    RenderView v = *view;
    if (canvas.isScreenSpace()) {
      float h = float(out.height);
      painter.toWindow = [h](Vector3 p) { return Vector2{p.x, h - p.y}; };
    } else {
      painter.toWindow = [v](Vector3 p) { return v.ToWindow(p); };
    }
  } else {
    float h = float(out.height);
    painter.toWindow = [h](Vector3 p) { return Vector2{p.x, h - p.y}; };
  }
  auto map = painter.toWindow;
  Inherited start = FromAncestors(canvas, map);
  Walk(canvas, canvas.gameObject(), start, map, [&](GameObject& go, const Inherited& s) {
    for (Graphic* g : go.GetComponents<Graphic>()) {
      if (!g->enabled() || g->isPendingDestroy()) continue;
      if (!g->rectTransform()) {
        Log::Once("ui-no-rect:" + go.name(), LogLevel::Warning, "UI graphic on \"" + go.name() + "\" has no RectTransform; not drawn");
        continue;
      }
      painter.alpha = s.alpha;
      painter.clip = s.clip;
      size_t first = out.items.size();
      if (!Guard("Paint", *g, [&] { g->Paint(painter); })) out.items.resize(first);
    }
  });
}

void UiSystem::DrawOverlays(DrawList& out) {
  std::vector<Canvas*> list;
  for (Canvas* c : Canvas::all())
    if (c->isActiveAndEnabled() && c->drawsOnItsOwn() && c->drawsAsOverlay()) list.push_back(c);
  std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  for (Canvas* c : list) {
    DrawItem proto;
    proto.layer = c->sortingLayerValue();
    proto.order = c->sortingOrder();
    proto.camera = -1;
    DrawCanvas(*c, nullptr, out, proto);
  }
  DrawAdCountdown(out);
}

std::vector<UiHit> UiSystem::Raycast(Vector2 screen) {
  Layout();
  struct Ranked {
    Canvas* canvas;
    int group;  // 1 overlays (on top), 0 cameras
    int cameraIndex;
  };
  std::vector<Camera*> cams = engine::Camera::allCameras();
  std::vector<Ranked> canvases;
  for (Canvas* c : Canvas::all()) {
    if (!c->isActiveAndEnabled() || !c->drawsOnItsOwn()) continue;
    if (c->drawsAsOverlay()) {
      canvases.push_back({c, 1, 0});
      continue;
    }
    engine::Camera* cam = c->eventCamera();
    auto it = std::find(cams.begin(), cams.end(), cam);
    if (it == cams.end()) continue;
    canvases.push_back({c, 0, int(it - cams.begin())});
  }
  // Topmost first: later in drawing means on top.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Ranked& a, const Ranked& b) {
    if (a.group != b.group) return a.group > b.group;
    if (a.cameraIndex != b.cameraIndex) return a.cameraIndex > b.cameraIndex;
    if (a.canvas->sortingLayerValue() != b.canvas->sortingLayerValue())
      return a.canvas->sortingLayerValue() > b.canvas->sortingLayerValue();
    if (a.canvas->sortingOrder() != b.canvas->sortingOrder()) return a.canvas->sortingOrder() > b.canvas->sortingOrder();
    return a.canvas->creationIndex() > b.canvas->creationIndex();
  });
  std::vector<UiHit> out;
  for (const Ranked& rc : canvases) {
    Canvas& canvas = *rc.canvas;
    auto map = ScreenMap(canvas);
    if (!map) continue;
    if (!canvas.drawsAsOverlay())
      if (engine::Camera* cam = canvas.eventCamera(); cam && !cam->pixelRect().Contains(screen)) continue;
    std::vector<UiHit> hits;
    Inherited start = FromAncestors(canvas, map);
    Walk(canvas, canvas.gameObject(), start, map, [&](GameObject& go, const Inherited& s) {
      if (!s.blocks) return;
      if (s.clip && !s.clip->Contains(screen)) return;
      const RectTransform* rt = go.GetComponent<RectTransform>();
      if (!rt) return;
      for (Graphic* g : go.GetComponents<Graphic>()) {
        if (!g->enabled() || !g->raycastTarget() || g->isPendingDestroy()) continue;
        Vector3 c[4];
        rt->GetWorldCorners(c);
        Vector2 q[4];
        for (int i = 0; i < 4; ++i) q[i] = map(c[i]);
        if (InQuad(q, screen)) hits.push_back({g, &go, &canvas, canvas.eventCamera()});
      }
    });
    out.insert(out.end(), hits.rbegin(), hits.rend());
  }
  return out;
}

GameObject& CreateUiObject(std::string name, GameObject* parent) {
  GameObject& go = CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
  go.AddComponent<RectTransform>();
  if (parent) go.SetLayer(parent->layer());
  return go;
}

}  // namespace engine::ui
