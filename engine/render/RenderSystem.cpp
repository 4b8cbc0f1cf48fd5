/*
 * Connects particles and drawing to the frame loop and builds the draw list. For each camera, the
 * visible renderers are filtered by culling mask, sorted, and asked to append their items, which
 * are clipped when the viewport is partial. Overlays then add to the finished list, and empty
 * items are removed. The draw phase presents the result to the backend, if there is one, and
 * stores it as the last list.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <map>

#include "engine/backend/Backend.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Clipper.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMask.h"

namespace engine {

namespace {
std::map<int, std::function<void(DrawList&)>>& Overlays() {
  static std::map<int, std::function<void(DrawList&)>> o;
  return o;
}
int g_nextOverlay = 1;

void StepParticles() {
  float dt = Time::deltaTime();
  // A copy: a system's stop action may make or remove others. Kept between frames to spare the allocation.
  static std::vector<ParticleSystem*> batch;
  batch = ParticleSystem::all();
  // Visibility is tested just before each step, so a system disabled by an earlier one's stop
  // action is skipped.
  for (ParticleSystem* p : batch)
    if (p->visible()) Guard("ParticleSystem", *p, [&] { p->Simulate(dt); });
  batch.clear();
}

void DrawPhase() {
  Backend* b = Backend::current();
  // A backend that wants no list skips the build, leaving the last stored list as it was. With no
  // backend at all the list is still built and stored.
  if (b && !b->wantsDrawList()) return;
  DrawList list = RenderSystem::Build();
  if (b) b->Present(list);
  // Must follow Present, since the list is moved away here.
  DrawList::SetLast(std::move(list));
}
}  // namespace

void RenderSystem::Install() {
  static bool installed = false;
  // Every Renderer constructor calls this; without the flag each would add another pair of hooks.
  if (installed) return;
  installed = true;
  App::AddPhaseHook(Phase::Particles, StepParticles);
  App::AddPhaseHook(Phase::Draw, DrawPhase);
}

DrawList RenderSystem::Build() {
  DrawList list;
  list.width = Screen::width();
  list.height = Screen::height();
  std::vector<Camera*> cameras = Camera::allCameras();
  if (!cameras.empty()) list.clearColor = cameras.front()->backgroundColor();

  std::vector<Renderer*> visible;
  for (Renderer* r : Renderer::all())
    if (r->visible()) visible.push_back(r);
  struct Keyed {
    Renderer* r;
    float z;
  };

  for (size_t ci = 0; ci < cameras.size(); ++ci) {
    Camera* cam = cameras[ci];
    RenderView view = cam->MakeView(int(ci));
    list.cameras.push_back(cam->gameObject().name());
    for (SpriteMask* m : SpriteMask::activeMasks()) {
      Rect w = m->worldRect();
      // The mask's top-left corner in the world uses yMax, because window y points down; this
      // keeps width and height positive.
      Vector2 a = view.ToWindow({w.xMin(), w.yMax(), 0}), b = view.ToWindow({w.xMax(), w.yMin(), 0});
      view.masks.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
    }
    std::vector<Keyed> keyed;
    for (Renderer* r : visible) {
      int layer = r->gameObject().layer();
      // Layer 3 tests bit 8 of the mask. Layers outside 0 to 31 have no bit, so they skip the test
      // and are drawn by every camera.
      if (layer >= 0 && layer < 32 && !(cam->cullingMask() & (1u << layer))) continue;
      keyed.push_back({r, r->transform().position().z});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
      if (a.r->sortingLayerValue() != b.r->sortingLayerValue()) return a.r->sortingLayerValue() < b.r->sortingLayerValue();
      if (a.r->sortingOrder() != b.r->sortingOrder()) return a.r->sortingOrder() < b.r->sortingOrder();
      if (a.z != b.z) return a.z > b.z;  // farther first
      return a.r->creationIndex() < b.r->creationIndex();
    });
    for (const Keyed& k : keyed) {
      DrawItem proto;
      proto.name = k.r->gameObject().name();
      proto.layer = k.r->sortingLayerValue();
      proto.order = k.r->sortingOrder();
      proto.z = k.z;
      proto.camera = int(ci);
      // Marks where this renderer's items begin, so a failed draw can be cut back and clipping
      // touches only its own items.
      size_t first = list.items.size();
      // A renderer that throws loses its own drawing for this frame, nothing else.
      if (!Guard("Draw", *k.r, [&] { k.r->Draw(view, list, proto); })) list.items.resize(first);
      if (view.partialViewport)
        for (size_t i = first; i < list.items.size(); ++i) {
          list.items[i].vertices = Clipper::Inside(list.items[i].vertices, view.viewport);
          list.items[i].clipped = true;
        }
    }
  }
  // Runs once per frame, not per camera. Ids only grow and the map is ordered by id, which gives
  // registration order.
  for (auto& [id, pass] : Overlays()) pass(list);
  // Clipping can leave an item without vertices, so this comes last.
  std::erase_if(list.items, [](const DrawItem& d) { return d.vertices.empty(); });
  return list;
}

int RenderSystem::AddOverlay(std::function<void(DrawList&)> pass) {
  int id = g_nextOverlay++;
  Overlays()[id] = std::move(pass);
  return id;
}

void RenderSystem::RemoveOverlay(int id) { Overlays().erase(id); }

}  // namespace engine
