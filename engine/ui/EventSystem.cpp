/*
 * Turns a frame's pointer and key input into calls on components, in two passes that share one
 * State. PointerPass first updates the hover from the frame's final position, then takes the input
 * events in order, follows the press and queues finished clicks. ClickPass later empties that
 * queue and calls the selectables. Hooks can run code that changes the scene, so targets are kept
 * as Refs and read again after hooks have run.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {
// What the pointer and keyboard focus carry from one frame to the next; a Ref reads as null once
// its object is destroyed.
struct State {
  Ref<GameObject> hover, pressed;
  Ref<Selectable> pressSelectable;
  Ref<engine::Camera> pressCamera;
  Vector2 pressPos;
  float maxMove = 0;
  bool held = false;
  int serial = 0;
  bool havePosition = false;
  std::vector<Ref<Selectable>> clicks;
  Ref<InputField> focus;
};
State& S() {
  static State s;
  return s;
}

using Hook = bool (Component::*)(const PointerEvent&);

// From the object up its parents; the first object where a hook returns true ends the bubbling.
void Bubble(GameObject* start, Hook hook, const PointerEvent& e, const char* what) {
  for (Ref<GameObject> go(start); go; go = go->parent()) {
    // An inactive or dying object stops the bubbling here, so its parents are not asked either.
    if (go->isPendingDestroy() || !go->activeInHierarchy()) return;
    // A hook may add or remove components, so the loop runs over a copy and checks each entry
    // again before its call.
    std::vector<Ref<Component>> comps;
    for (const auto& c : go->components()) comps.emplace_back(c.get());
    bool handled = false;
    for (const Ref<Component>& rc : comps) {
      Component* c = rc.get();
      if (!c || !c->enabled() || c->isPendingDestroy() || !go) continue;
      // The hook stands left of the || so that it still runs when a sibling component has already
      // handled the event; handling only stops the climb to the parent.
      Guard(what, *c, [&] { handled = (c->*hook)(e) || handled; });
    }
    if (handled || !go) return;
  }
}

PointerEvent Make(Vector2 pos, Vector2 delta, engine::Camera* cam) {
  PointerEvent e;
  e.position = pos;
  e.delta = delta;
  e.camera = cam;
  e.pressTarget = S().pressed.get();
  return e;
}

// The selectable a click on this object would reach: the nearest one up the parents.
Selectable* SelectableOf(GameObject* go) {
  // A disabled selectable is passed over, and the search goes on to the next one on the object or
  // above it.
  for (; go; go = go->parent())
    for (Selectable* s : go->GetComponents<Selectable>())
      if (s->enabled()) return s;
  return nullptr;
}

UiHit Top(Vector2 pos) {
  std::vector<UiHit> hits = UiSystem::Raycast(pos);
  return hits.empty() ? UiHit{} : hits.front();
}
}  // namespace

namespace detail {

void PointerPass(const PointerFrame& frame) {
  State& s = S();
  // Until a first pointer event arrives the position means nothing, so no hover is worked out from
  // it.
  for (const InputEvent& e : frame.events)
    if (e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerMove ||
        e.type == InputEvent::Type::PointerUp)
      s.havePosition = true;
  Vector2 pos = frame.position, delta = frame.delta;

  if (s.havePosition) {
    UiHit top = Top(pos);
    GameObject* before = s.hover.get();
    if (top.gameObject != before) {
      // Exit goes out while the state still names the old object, and before the new one gets its
      // enter.
      if (before) Bubble(before, &Component::OnPointerExit, Make(pos, delta, nullptr), "OnPointerExit");
      s.hover = top.gameObject;
      if (top.gameObject) Bubble(top.gameObject, &Component::OnPointerEnter, Make(pos, delta, top.camera), "OnPointerEnter");
    }
    // Read from the state again, since an enter or exit hook may have destroyed the object.
    if (GameObject* h = s.hover.get()) Bubble(h, &Component::OnPointerOver, Make(pos, delta, top.camera), "OnPointerOver");
  }

  bool pressedThisFrame = false, dragged = false;
  // Keeps the farthest distance from the press, not the last: moving 30 px away and back to the
  // start still rules out a click.
  auto track = [&](Vector2 p) {
    if (!s.held) return;
    Vector2 d = p - s.pressPos;
    s.maxMove = std::max(s.maxMove, std::sqrt(d.x * d.x + d.y * d.y));
  };
  // Sends at most one drag a frame, with the frame's final position and delta, and none in the
  // frame of the press.
  auto drag = [&] {
    if (dragged || pressedThisFrame || !s.held) return;
    dragged = true;
    track(pos);
    if (GameObject* t = s.pressed.get()) Bubble(t, &Component::OnPointerDrag, Make(pos, delta, s.pressCamera.get()), "OnPointerDrag");
  };
  for (const InputEvent& e : frame.events) {
    switch (e.type) {
      case InputEvent::Type::PointerDown: {
        if (e.button != 0) break;
        UiHit top = Top(e.position);
        pressedThisFrame = true;
        s.held = true;
        s.serial++;
        s.pressPos = e.position;
        s.maxMove = 0;
        s.pressed = top.gameObject;
        s.pressCamera = top.camera;
        Selectable* sel = SelectableOf(top.gameObject);
        s.pressSelectable = sel;
        // A press anywhere but the field being edited ends the edit.
        if (InputField* f = s.focus.get(); f && sel != f) EventSystem::SetFocus(nullptr);
        if (top.gameObject) Bubble(top.gameObject, &Component::OnPointerDown, Make(e.position, delta, top.camera), "OnPointerDown");
        break;
      }
      case InputEvent::Type::PointerMove: track(e.position); break;
      case InputEvent::Type::PointerUp: {
        if (e.button != 0 || !s.held) break;
        // The release frame's movement is delivered as a drag first, while the press still counts
        // as held.
        drag();
        track(e.position);
        GameObject* t = s.pressed.get();
        // Built before pressed is cleared, because Make copies the press target from the state.
        PointerEvent ev = Make(e.position, delta, s.pressCamera.get());
        s.held = false;
        s.pressed = nullptr;
        if (t) Bubble(t, &Component::OnPointerUp, ev, "OnPointerUp");
        Selectable* pressedSel = s.pressSelectable.get();
        s.pressSelectable = nullptr;
        // A click needs the selectable to have outlived the up hooks, a travel below the
        // threshold, and a release whose top hit leads to the same selectable.
        if (pressedSel && s.maxMove < EventSystem::dragThreshold && SelectableOf(Top(e.position).gameObject) == pressedSel)
          s.clicks.emplace_back(pressedSel);
        break;
      }
      case InputEvent::Type::Text:
        if (InputField* f = s.focus.get()) Guard("InputField", *f, [&] { f->OnTextInput(e.text); });
        break;
      case InputEvent::Type::KeyDown:
        if (InputField* f = s.focus.get()) Guard("InputField", *f, [&] { f->OnKey(e.key); });
        break;
      default: break;
    }
  }
  // Covers frames without a release; after one, held is already false and nothing is sent twice.
  if (Input::GetMouseButton(0) && s.held) drag();
}

void ClickPass(const PointerFrame&) {
  std::vector<Ref<Selectable>> clicks;
  // Taking the queue out first keeps the loop valid whatever the handlers do to the shared state.
  clicks.swap(S().clicks);
  for (const Ref<Selectable>& r : clicks) {
    Selectable* sel = r.get();
    // Checked again for each click, since an earlier handler may have disabled or destroyed this
    // target.
    if (!sel || !sel->isActiveAndEnabled() || !sel->IsInteractable()) continue;
    Guard("OnPointerClick", *sel, [&] { sel->OnPointerClick(); });
  }
}

}  // namespace detail

std::vector<UiHit> EventSystem::RaycastAll(Vector2 screen) { return UiSystem::Raycast(screen); }

bool EventSystem::IsPointerOverUI() {
  if (!S().havePosition) return false;
  return !UiSystem::Raycast(Input::mousePosition()).empty();
}

bool EventSystem::pointerHeld() { return S().held; }
Vector2 EventSystem::pressPosition() { return S().pressPos; }
int EventSystem::pressSerial() { return S().serial; }

InputField* EventSystem::focused() { return S().focus.get(); }

void EventSystem::SetFocus(InputField* field) {
  InputField* old = S().focus.get();
  if (old == field) return;
  // Stored before EndEdit runs, so listeners that ask for the focused field already get the new
  // one, and setting it again from there returns early.
  S().focus = field;
  if (old) Guard("InputField", *old, [&] { old->EndEdit(); });
}

// Drops the focus without calling EndEdit, so no end-edit listener fires.
void EventSystem::Reset() { S() = State{}; }

}  // namespace engine::ui
