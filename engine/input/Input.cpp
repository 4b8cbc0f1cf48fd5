/*
 * Keeps the key, button and pointer state that the getters read. Events only pile up in the queue
 * until BeginFrame clears the last frame's edges, applies the events in order and hands them to
 * its caller. The getters therefore give the same answers from one BeginFrame to the next, unless
 * Reset comes between.
 */
#include "engine/input/Input.h"

#include <array>
#include <mutex>

namespace engine {

namespace {
struct State {
  std::array<bool, int(Key::Count)> held{}, down{}, up{};
  std::array<bool, 3> button{}, buttonDown{}, buttonUp{};
  Vector2 mouse;
  std::vector<InputEvent> queue;
};
State& S() {
  static State s;
  return s;
}
// Key::None is 0 and has no state, so it is refused like an out-of-range value; the getters then
// return false without indexing.
bool ValidKey(Key k) { return int(k) > 0 && int(k) < int(Key::Count); }
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

bool Input::GetKey(Key k) { return ValidKey(k) && S().held[int(k)]; }
bool Input::GetKeyDown(Key k) { return ValidKey(k) && S().down[int(k)]; }
bool Input::GetKeyUp(Key k) { return ValidKey(k) && S().up[int(k)]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().button[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().buttonDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().buttonUp[b]; }
Vector2 Input::mousePosition() { return S().mouse; }

void Input::Queue(const InputEvent& e) { S().queue.push_back(e); }

std::vector<InputEvent> Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.buttonDown.fill(false);
  s.buttonUp.fill(false);
  std::vector<InputEvent> events;
  // The swap empties the queue and takes the events in one step, so the next frame cannot apply
  // them again.
  events.swap(s.queue);
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::KeyDown:
        if (ValidKey(e.key)) {
          // A repeated KeyDown for a held key sets no new edge. Down and Up in one frame leave
          // both edges set and held false.
          if (!s.held[int(e.key)]) s.down[int(e.key)] = true;
          s.held[int(e.key)] = true;
        }
        break;
      case InputEvent::Type::KeyUp:
        if (ValidKey(e.key)) {
          if (s.held[int(e.key)]) s.up[int(e.key)] = true;
          s.held[int(e.key)] = false;
        }
        break;
      case InputEvent::Type::PointerDown:
        s.mouse = e.position;
        if (ValidButton(e.button)) {
          s.button[e.button] = true;
          s.buttonDown[e.button] = true;
        }
        break;
      case InputEvent::Type::PointerUp:
        s.mouse = e.position;
        if (ValidButton(e.button)) {
          if (s.button[e.button]) s.buttonUp[e.button] = true;
          s.button[e.button] = false;
        }
        break;
      case InputEvent::Type::PointerMove: s.mouse = e.position; break;
      default: break;
    }
  }
  return events;
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
