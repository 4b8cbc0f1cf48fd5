#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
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

namespace engine::ui {

namespace detail {
void PointerPass(const PointerFrame& frame);
void ClickPass(const PointerFrame& frame);
}  // namespace detail

namespace {

// One pass from the root down: each rect is placed in its parent's rect, which is worked out once, not again
// for every descendant (deep editor panels made that the bulk of a frame).
void LayoutTree(GameObject& go, const Rect* parent) {
  std::optional<Rect> own;
  if (RectTransform* rt = go.GetComponent<RectTransform>()) own = rt->ApplyLayoutIn(parent);
  const Rect* forChildren = own ? &*own : nullptr;
  for (GameObject* child : go.children()) LayoutTree(*child, forChildren);
}

// `root` is a root canvas: a screen-space one takes the screen's size and stays where Layout put it.
void LayoutTree(GameObject& root) {
  RectTransform* rt = root.GetComponent<RectTransform>();
  std::optional<Rect> own;
  if (rt) {
    const Canvas* c = root.GetComponent<Canvas>();
    if (c && c->isScreenSpace()) {
      own = rt->rect();
    } else {
      std::optional<Rect> parent;
      if (const RectTransform* p = rt->parentRect()) parent = p->rect();
      own = rt->ApplyLayoutIn(parent ? &*parent : nullptr);
    }
  }
  const Rect* forChildren = own ? &*own : nullptr;
  for (GameObject* child : root.children()) LayoutTree(*child, forChildren);
}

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

void UiSystem::Layout() {
  for (Canvas* c : std::vector<Canvas*>(Canvas::all())) {
    if (c->isPendingDestroy() || !c->isRootCanvas()) continue;
    GameObject& go = c->gameObject();
    if (c->isScreenSpace()) {
      RectTransform* rt = go.GetComponent<RectTransform>();
      Rect v = c->viewport();
      Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
      float s = c->scaleFactor();
      Vector3 p = go.transform().position();
      go.transform().SetPosition({v.x + v.width * pivot.x, v.y + v.height * pivot.y, p.z});
      go.transform().SetLocalScale({s, s, 1});
    }
    LayoutTree(go);
  }
}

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
