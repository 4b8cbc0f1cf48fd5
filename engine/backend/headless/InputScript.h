#pragma once
// Scripted input for headless runs, one event a line: "<frame> <what> [args]".
//   120 down 540 960    pointer pressed at window px (x, y up)
//   125 move 500 900    pointer moved
//   130 up [x y]        pointer released (where it last was unless given)
//   200 key Escape      key pressed this frame, released the next
//   201 keydown A / keyup A
//   202 text 1234       typed text (the rest of the line), for the focused input field
//   205 click Play      press at the screen centre of the first active object of that name (the rest of
//                       the line), release there the next frame
//   206 drag Deco 40 -30  press at that object's centre, move by (40, -30) px over two frames, release on
//                       the third
//   210 pause / 220 resume   the app loses / regains focus
//   300 quit
// Blank lines and lines starting with # are skipped; a bad line is logged with its number and skipped.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputScript {
 public:
  static InputScript Parse(std::string_view text, std::string_view what = "input script");
  static InputScript Load(const std::string& path);  // unreadable: empty, logged

  // Events of one frame, in file order.
  const std::vector<InputEvent>* EventsAt(int64_t frame) const;
  size_t size() const;

  // Hands this frame's events to Input::Queue; a click is resolved to its object's screen centre now and
  // becomes a press, with the release queued for the next frame.
  void QueueFrame(int64_t frame);

 private:
  std::map<int64_t, std::vector<InputEvent>> frames_;
  std::vector<InputEvent> releases_;  // clicks' releases due next frame
  struct Drag {
    std::string name;
    Vector2 by;
  };
  std::map<int64_t, std::vector<Drag>> drags_;
  std::map<int64_t, std::vector<InputEvent>> later_;  // drags' moves and releases, by frame
};

}  // namespace engine
