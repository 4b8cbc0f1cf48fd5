/*
 * Turns queued input into calls on components. InputPhase, hooked in by Install, polls the
 * backend, lets Input apply the events, runs the before passes, updates the hover target, walks
 * the events in order and ends with the after passes. HitTest picks the target and Deliver calls
 * its components. Hover and press targets last from frame to frame in PointerState as Refs,
 * because handlers may destroy the objects they name.
 */
#include "engine/input/InputSystem.h"

#include <climits>
#include <map>
#include <memory>

#include "engine/backend/Backend.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
struct PointerState {
  Ref<GameObject> hover, pressed;
  Ref<Camera> hoverCamera, pressCamera;
  Vector2 last;
  bool havePosition = false;
};
PointerState& P() {
  static PointerState p;
  return p;
}

using PassMap = std::map<int, std::function<void(const PointerFrame&)>>;
struct Passes {
  // Replaced, never changed in place: a run keeps the passes it started with (a pass may add or remove
  // passes) without a copy every frame.
  std::shared_ptr<const PassMap> before = std::make_shared<PassMap>(), after = std::make_shared<PassMap>();
  int next = 1;
};
Passes& Pass() {
  static Passes p;
  return p;
}

void RunPasses(std::shared_ptr<const PassMap> passes, const PointerFrame& frame) {
  // The by-value shared_ptr keeps this map alive while a pass swaps the list. The map iterates by
  // rising id, so passes run in the order they were added.
  for (auto& entry : *passes) Guard("input pass", [&] { entry.second(frame); });
}

using Hook = bool (Component::*)(const PointerEvent&);

// Collider events go to every enabled component of the object, until the object goes away.
void Deliver(GameObject* target, Hook hook, const PointerEvent& e, const char* what) {
  if (!target) return;
  Ref<GameObject> alive(target);
  // Collected before the first call, because a handler may add or remove components and upset a
  // walk over the live list.
  std::vector<Ref<Component>> comps;
  for (const auto& c : target->components()) comps.emplace_back(c.get());
  for (const Ref<Component>& rc : comps) {
    // Checked again before each call, since the previous handler may have destroyed the object.
    if (!alive || alive->isPendingDestroy()) return;
    Component* c = rc.get();
    if (!c || !c->enabled() || c->isPendingDestroy()) continue;
    Guard(what, *c, [&] { (c->*hook)(e); });
  }
}

PointerEvent MakeEvent(Vector2 pos, Vector2 delta, Camera* cam) {
  PointerEvent e;
  e.position = pos;
  e.delta = delta;
  e.camera = cam;
  // Read from the state at this moment, so a press must build its event after setting pressed, and
  // a release before clearing it.
  e.pressTarget = P().pressed.get();
  return e;
}

void InputPhase() {
  if (Backend* b = Backend::current()) b->PollInput();
  std::vector<InputEvent> events = Input::BeginFrame();
  PointerState& p = P();
  Vector2 pos = Input::mousePosition();
  // Zero until a pointer event has been seen; otherwise the first one would report a jump from the
  // default last position.
  Vector2 delta = p.havePosition ? pos - p.last : Vector2{};
  bool moved = false;
  for (const InputEvent& e : events)
    if (e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerMove ||
        e.type == InputEvent::Type::PointerUp)
      moved = true;
  if (moved) p.havePosition = true;
  PointerFrame frame{events, pos, delta};
  RunPasses(Pass().before, frame);

  // Hover: Exit, Enter, Over.
  if (p.havePosition) {
    Camera* cam = nullptr;
    Collider2D* hit = InputSystem::HitTest(pos, &cam);
    GameObject* now = hit ? &hit->gameObject() : nullptr;
    GameObject* before = p.hover.get();
    if (now != before) {
      if (before) Deliver(before, &Component::OnPointerExit, MakeEvent(pos, delta, p.hoverCamera.get()), "OnPointerExit");
      p.hover = now;
      p.hoverCamera = cam;
      if (now) Deliver(now, &Component::OnPointerEnter, MakeEvent(pos, delta, cam), "OnPointerEnter");
    }
    // Read again from the Ref, because an Exit or Enter handler may have destroyed the object.
    if (GameObject* h = p.hover.get()) Deliver(h, &Component::OnPointerOver, MakeEvent(pos, delta, cam), "OnPointerOver");
  }

  // Buttons in arrival order; a drag runs on held frames after the press, before any release.
  bool pressedThisFrame = false, dragged = false;
  auto drag = [&] {
    // At most one drag a frame, and none once a press was seen in it: Down and Up in the same
    // frame give no drag.
    if (dragged || pressedThisFrame) return;
    dragged = true;
    if (GameObject* t = p.pressed.get())
      Deliver(t, &Component::OnPointerDrag, MakeEvent(pos, delta, p.pressCamera.get()), "OnPointerDrag");
  };
  for (const InputEvent& e : events) {
    // Colliders react to button 0 only; the other buttons still show in Input and in the passes'
    // event list.
    if ((e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerUp) && e.button != 0) continue;
    if (e.type == InputEvent::Type::PointerDown) {
      Camera* cam = nullptr;
      // Tested at the event's own position, as the pointer may have moved on later in the same
      // frame.
      Collider2D* hit = InputSystem::HitTest(e.position, &cam);
      pressedThisFrame = true;
      p.pressed = hit ? &hit->gameObject() : nullptr;
      p.pressCamera = cam;
      if (hit) Deliver(&hit->gameObject(), &Component::OnPointerDown, MakeEvent(e.position, delta, cam), "OnPointerDown");
    } else if (e.type == InputEvent::Type::PointerUp) {
      // A release first delivers the frame's drag, so the target sees the last movement before its
      // Up.
      drag();
      GameObject* t = p.pressed.get();
      PointerEvent ev = MakeEvent(e.position, delta, p.pressCamera.get());
      p.pressed = nullptr;
      if (t) Deliver(t, &Component::OnPointerUp, ev, "OnPointerUp");
    } else if (e.type == InputEvent::Type::Pause || e.type == InputEvent::Type::Resume) {
      App::SendApplicationPause(e.type == InputEvent::Type::Pause);
    } else if (e.type == InputEvent::Type::Quit) {
      App::RequestQuit();
    }
  }
  // Covers held frames without a release event.
  if (Input::GetMouseButton(0) && p.pressed) drag();
  p.last = pos;
  RunPasses(Pass().after, frame);
}

// Higher sorting first, then smaller z, then the newer collider.
struct HitKey {
  int layer = INT_MIN, order = INT_MIN;
  float z = 0;
  uint64_t creation = 0;
  // A later field counts only on a tie: layer 1, order 0 beats layer 0, order 9, and with both
  // equal z -1 beats z 0.
  bool Beats(const HitKey& o) const {
    if (layer != o.layer) return layer > o.layer;
    if (order != o.order) return order > o.order;
    if (z != o.z) return z < o.z;
    return creation > o.creation;
  }
};
}  // namespace

void InputSystem::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  App::AddPhaseHook(Phase::Input, InputPhase);
}

int InputSystem::AddPass(InputPass when, std::function<void(const PointerFrame&)> pass) {
  Passes& p = Pass();
  // Both lists share this counter, so an id is in at most one of them and RemovePass needs no
  // InputPass.
  int id = p.next++;
  auto& list = when == InputPass::BeforeColliders ? p.before : p.after;
  auto changed = std::make_shared<PassMap>(*list);
  (*changed)[id] = std::move(pass);
  list = std::move(changed);
  return id;
}

void InputSystem::RemovePass(int id) {
  for (auto* list : {&Pass().before, &Pass().after}) {
    if (!(*list)->count(id)) continue;
    auto changed = std::make_shared<PassMap>(**list);
    changed->erase(id);
    *list = std::move(changed);
  }
}

Collider2D* InputSystem::HitTest(Vector2 screen, Camera** cameraOut) {
  std::vector<Camera*> cams = Camera::allCameras();
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {  // the top camera first
    Camera* cam = *it;
    if (!cam->pixelRect().Contains(screen)) continue;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    Collider2D* best = nullptr;
    HitKey bestKey;
    for (Collider2D* c : Collider2D::all()) {
      if (!c->isActiveAndEnabled()) continue;
      int layer = c->gameObject().layer();
      // Only layers 0 to 31 have a mask bit, and the range check keeps the shift defined; a layer
      // outside it is not culled here. Mask 5 lets layers 0 and 2 through.
      if (layer >= 0 && layer < 32 && !(cam->cullingMask() & (1u << layer))) continue;
      if (!c->OverlapPoint({w.x, w.y})) continue;
      HitKey k;
      // Without a renderer both values stay INT_MIN, so the collider ranks below one with a higher
      // layer or order, whatever its z.
      if (const Renderer* r = c->gameObject().GetComponent<Renderer>()) {
        k.layer = r->sortingLayerValue();
        k.order = r->sortingOrder();
      }
      k.z = c->transform().position().z;
      k.creation = c->creationIndex();
      // The first candidate is taken outright, since a key equal to the defaults would not beat
      // them.
      if (!best || k.Beats(bestKey)) {
        best = c;
        bestKey = k;
      }
    }
    // The first camera with a hit ends the search, so lower cameras count only where those above
    // find nothing.
    if (best) {
      if (cameraOut) *cameraOut = cam;
      return best;
    }
  }
  if (cameraOut) *cameraOut = nullptr;
  return nullptr;
}

// Also clears havePosition, so hover stays idle until the next pointer event; the passes stay
// registered.
void InputSystem::Reset() { P() = PointerState{}; }

}  // namespace engine
