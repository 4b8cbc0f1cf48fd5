/*
 * Turns lines of frame, verb and arguments into events and queues them into Input as their frames
 * come. Parse stores clicks and drags by object name, because the position is looked up only when
 * the frame runs. QueueFrame then splits a click into a press now and a release on the next call,
 * and a drag into four events over four frames. It has to be called for each frame in turn, since
 * entries are found by exact frame number.
 */
#include "engine/backend/headless/InputScript.h"

#include <fstream>
#include <sstream>

#include "engine/input/ClickTarget.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"

namespace engine {

namespace {
// Where a scripted press on the object named `name` lands; nullopt, logged, when no active object bears it.
std::optional<Vector2> PressPoint(const char* verb, const std::string& name, int64_t frame) {
  std::optional<Vector2> at = ScreenCentreOf(name);
  if (!at)
    Log::Warning(std::string("input script: ") + verb + " " + name + " at frame " + std::to_string(frame) +
                 ": no active object of that name, skipped");
  return at;
}

InputEvent Pointer(InputEvent::Type type, Vector2 at) {
  InputEvent e;
  e.type = type;
  e.position = at;
  return e;
}
}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view what) {
  InputScript script;
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  // Position of the latest down, move or up that gave coordinates: after "10 down 5 6", a bare "12
  // up" releases at (5, 6). Clicks and drags leave it alone.
  Vector2 last;
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream ls(line);
    int64_t frame;
    std::string verb;
    if (!(ls >> frame)) {
      // The line is read again as a word, to pass over blanks and # comments silently and log the
      // rest. The failed state must be cleared first, or seekg would do nothing.
      ls.clear();
      ls.seekg(0);
      std::string first;
      if (!(ls >> first) || first[0] == '#') continue;
      Log::Warning(std::string(what) + " line " + std::to_string(lineNo) + ": no frame number, skipped");
      continue;
    }
    if (!(ls >> verb) || frame < 0) {
      Log::Warning(std::string(what) + " line " + std::to_string(lineNo) + ": no event, skipped");
      continue;
    }
    auto bad = [&](std::string_view why) {
      Log::Warning(std::string(what) + " line " + std::to_string(lineNo) + ": " + std::string(why) + ", skipped");
    };
    // The entry is made before the arguments are checked, so a skipped line may leave an empty
    // list, which queues nothing.
    auto& out = script.frames_[frame];
    InputEvent e;
    if (verb == "down" || verb == "move" || verb == "up") {
      float x, y;
      if (ls >> x >> y) {
        last = {x, y};
      } else if (verb != "up") {
        bad("needs x and y");
        continue;
      }
      e.type = verb == "down" ? InputEvent::Type::PointerDown
                              : verb == "up" ? InputEvent::Type::PointerUp : InputEvent::Type::PointerMove;
      e.position = last;
      out.push_back(e);
    } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
      std::string name;
      ls >> name;
      Key k = KeyFromName(name);
      if (k == Key::None) {
        bad("unknown key \"" + name + "\"");
        continue;
      }
      e.key = k;
      e.type = verb == "keyup" ? InputEvent::Type::KeyUp : InputEvent::Type::KeyDown;
      out.push_back(e);
      // A full stroke at frame 5 is KeyDown at 5 and KeyUp at 6.
      if (verb == "key") {
        e.type = InputEvent::Type::KeyUp;
        script.frames_[frame + 1].push_back(e);
      }
    } else if (verb == "text") {
      std::string rest;
      std::getline(ls, rest);
      // Only the separating space goes; further leading spaces belong to the typed text.
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      if (rest.empty()) {
        bad("needs the typed text");
        continue;
      }
      e.type = InputEvent::Type::Text;
      e.text = rest;
      out.push_back(e);
    } else if (verb == "click") {
      std::string rest;
      std::getline(ls, rest);
      // A trailing carriage return is cut too, while spaces inside the name stay. This "last" is
      // an index and hides the pointer position.
      auto first = rest.find_first_not_of(" \t"), last = rest.find_last_not_of(" \t\r");
      if (first == std::string::npos) {
        bad("needs the object's name");
        continue;
      }
      e.type = InputEvent::Type::Click;
      // The name travels in text until QueueFrame replaces the Click with pointer events; the
      // Click itself is not queued.
      e.text = rest.substr(first, last - first + 1);
      out.push_back(e);
    } else if (verb == "drag") {
      // The name may hold spaces; the last two words are the move.
      std::string rest;
      std::getline(ls, rest);
      std::istringstream words(rest);
      std::vector<std::string> w;
      for (std::string t; words >> t;) w.push_back(t);
      auto number = [](const std::string& t, float& v) {
        std::istringstream in(t);
        // Reaching the end means the whole word was a number, so "12px" is refused.
        return bool(in >> v) && in.eof();
      };
      float dx = 0, dy = 0;
      if (w.size() < 3 || !number(w[w.size() - 2], dx) || !number(w.back(), dy)) {
        bad("needs the object's name and a move in px");
        continue;
      }
      std::string name = w[0];
      // "drag Big Box 40 -20" gives the name "Big Box" and the move (40, -20). Runs of spaces
      // within a name become one.
      for (size_t i = 1; i + 2 < w.size(); ++i) name += " " + w[i];
      script.drags_[frame].push_back({name, {dx, dy}});
    } else if (verb == "pause" || verb == "resume" || verb == "quit") {
      e.type = verb == "pause" ? InputEvent::Type::Pause
                               : verb == "resume" ? InputEvent::Type::Resume : InputEvent::Type::Quit;
      out.push_back(e);
    } else {
      bad("unknown event \"" + verb + "\"");
    }
  }
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("cannot read input script " + path);
    return {};
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path);
}

// Clicks in the list are still unresolved, and drags are not in it.
const std::vector<InputEvent>* InputScript::EventsAt(int64_t frame) const {
  auto it = frames_.find(frame);
  return it == frames_.end() ? nullptr : &it->second;
}

void InputScript::QueueFrame(int64_t frame) {
  std::vector<InputEvent> due;
  // The swap empties releases_ before this frame's clicks add to it, so their releases wait for
  // the next call. Old releases and drag steps are queued ahead of new presses, so an earlier
  // gesture ends first.
  due.swap(releases_);
  for (const InputEvent& e : due) Input::Queue(e);
  if (auto it = later_.find(frame); it != later_.end()) {
    for (const InputEvent& e : it->second) Input::Queue(e);
    later_.erase(it);
  }
  if (auto it = drags_.find(frame); it != drags_.end())
    for (const Drag& d : it->second) {
      std::optional<Vector2> at = PressPoint("drag", d.name, frame);
      if (!at) continue;
      Input::Queue(Pointer(InputEvent::Type::PointerDown, *at));
      // A drag by (40, -20) from (100, 200) at frame 10 presses there, moves to (120, 190) at 11
      // and (140, 180) at 12, and lets go at 13. The path is fixed at the press, even if the
      // object moves.
      later_[frame + 1].push_back(Pointer(InputEvent::Type::PointerMove, *at + d.by * 0.5f));
      later_[frame + 2].push_back(Pointer(InputEvent::Type::PointerMove, *at + d.by));
      later_[frame + 3].push_back(Pointer(InputEvent::Type::PointerUp, *at + d.by));
    }
  const auto* events = EventsAt(frame);
  if (!events) return;
  for (const InputEvent& e : *events) {
    if (e.type != InputEvent::Type::Click) {
      Input::Queue(e);
      continue;
    }
    std::optional<Vector2> at = PressPoint("click", e.text, frame);
    // Without a target neither press nor release is queued, so no press is left hanging.
    if (!at) continue;
    Input::Queue(Pointer(InputEvent::Type::PointerDown, *at));
    releases_.push_back(Pointer(InputEvent::Type::PointerUp, *at));
  }
}

// Counts what was parsed, not what is pending: a click or drag is one, a "key" line two.
size_t InputScript::size() const {
  size_t n = 0;
  for (const auto& [f, v] : frames_) n += v.size();
  for (const auto& [f, v] : drags_) n += v.size();
  return n;
}

}  // namespace engine
