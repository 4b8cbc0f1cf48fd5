#pragma once
// Keys the game reads. Escape is the phone's back key.
#include <string_view>

namespace engine {

enum class Key : int {
  None = 0,
  Escape, Return, Space, Backspace, Tab, Delete, Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl,
  Count
};

// "Escape", "A", "Alpha1", "F5", … ; Key::None for an unknown name.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

}  // namespace engine
