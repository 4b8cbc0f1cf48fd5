#pragma once
// Plugs the UI into the frame: layout and scroll notices in phase 10, pointer events in phase 1 (before the
// colliders; clicks after them), overlay canvases and the ad countdown drawn after every camera.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"

namespace engine {
class Camera;
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct UiHit {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  Canvas* canvas = nullptr;   // the canvas drawing it
  engine::Camera* camera = nullptr;  // null for overlays
};

struct UiSystem {
  static void Install();  // once; later calls do nothing
  // Places every rect from its layout values (phase 10, and before raycasts). Only rects marked since the last
  // pass, and below them the ones whose parent rect changed, are visited; the result is the full walk's.
  static void Layout();
  // Off: every pass walks every rect (tests compare the two).
  static void SetIncrementalLayout(bool on);
  static int rectsLaidOutLastPass();  // below the root canvases
  // Draws one canvas tree (a root, or a nested canvas that overrides sorting). `view` is null for screen space.
  static void DrawCanvas(Canvas& canvas, const RenderView* view, DrawList& out, const DrawItem& proto);
  // The overlay pass: overlay canvases by sortingOrder, then the ad countdown.
  static void DrawOverlays(DrawList& out);
  // Active raycast targets under a screen point (px, y up) inside their masks, topmost first.
  static std::vector<UiHit> Raycast(Vector2 screen);
};

// A new object with a RectTransform, under `parent` when given (keeps local values).
GameObject& CreateUiObject(std::string name, GameObject* parent = nullptr);

}  // namespace engine::ui

namespace engine {
using ui::CreateUiObject;
using ui::UiHit;
using ui::UiSystem;
}
