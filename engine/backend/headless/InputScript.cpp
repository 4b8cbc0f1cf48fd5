#include "engine/backend/headless/InputScript.h"

#include <fstream>
#include <sstream>

#include "engine/input/ClickTarget.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"

namespace engine {

InputScript InputScript::Parse(std::string_view text, std::string_view what) {
  InputScript script;
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  Vector2 last;
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream ls(line);
    int64_t frame;
    std::string verb;
    if (!(ls >> frame)) {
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
      if (verb == "key") {
        e.type = InputEvent::Type::KeyUp;
        script.frames_[frame + 1].push_back(e);
      }
    } else if (verb == "text") {
      std::string rest;
      std::getline(ls, rest);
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
      auto first = rest.find_first_not_of(" \t"), last = rest.find_last_not_of(" \t\r");
      if (first == std::string::npos) {
        bad("needs the object's name");
        continue;
      }
      e.type = InputEvent::Type::Click;
      e.text = rest.substr(first, last - first + 1);
      out.push_back(e);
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

const std::vector<InputEvent>* InputScript::EventsAt(int64_t frame) const {
  auto it = frames_.find(frame);
  return it == frames_.end() ? nullptr : &it->second;
}

void InputScript::QueueFrame(int64_t frame) {
  std::vector<InputEvent> due;
  due.swap(releases_);
  for (const InputEvent& e : due) Input::Queue(e);
  const auto* events = EventsAt(frame);
  if (!events) return;
  for (const InputEvent& e : *events) {
    if (e.type != InputEvent::Type::Click) {
      Input::Queue(e);
      continue;
    }
    std::optional<Vector2> at = ScreenCentreOf(e.text);
    if (!at) {
      Log::Warning("input script: click " + e.text + " at frame " + std::to_string(frame) +
                   ": no active object of that name, skipped");
      continue;
    }
    InputEvent press;
    press.type = InputEvent::Type::PointerDown;
    press.position = *at;
    Input::Queue(press);
    InputEvent release = press;
    release.type = InputEvent::Type::PointerUp;
    releases_.push_back(release);
  }
}

size_t InputScript::size() const {
  size_t n = 0;
  for (const auto& [f, v] : frames_) n += v.size();
  return n;
}

}  // namespace engine
