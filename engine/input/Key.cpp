/*
 * Maps keys to names and back through one table, built on first use and kept for the program's
 * life, so the views KeyName returns stay valid.
 */
#include "engine/input/Key.h"

#include <array>
#include <string>

namespace engine {

namespace {
const std::array<std::string, int(Key::Count)>& Names() {
  static const std::array<std::string, int(Key::Count)> names = [] {
    std::array<std::string, int(Key::Count)> n;
    n[int(Key::None)] = "None";
    const char* named[] = {"Escape", "Return", "Space", "Backspace", "Tab", "Delete", "Left", "Right", "Up", "Down"};
    // This and the loops below count up from a first enumerator, so Key must keep these runs
    // unbroken and in order: Escape + 2 is Space.
    for (int i = 0; i < 10; ++i) n[int(Key::Escape) + i] = named[i];
    for (int i = 0; i < 26; ++i) n[int(Key::A) + i] = std::string(1, char('A' + i));
    for (int i = 0; i < 10; ++i) n[int(Key::Alpha0) + i] = "Alpha" + std::to_string(i);
    for (int i = 0; i < 12; ++i) n[int(Key::F1) + i] = "F" + std::to_string(i + 1);
    n[int(Key::LeftShift)] = "LeftShift";
    n[int(Key::RightShift)] = "RightShift";
    n[int(Key::LeftControl)] = "LeftControl";
    n[int(Key::RightControl)] = "RightControl";
    return n;
  }();
  return names;
}
}  // namespace

Key KeyFromName(std::string_view name) {
  const auto& n = Names();
  // Starts at 1, because index 0 is None, which is also the answer for no match.
  for (int i = 1; i < int(Key::Count); ++i)
    if (n[i] == name) return Key(i);
  return Key::None;
}

std::string_view KeyName(Key key) {
  int i = int(key);
  return i >= 0 && i < int(Key::Count) ? std::string_view(Names()[i]) : std::string_view("None");
}

}  // namespace engine
