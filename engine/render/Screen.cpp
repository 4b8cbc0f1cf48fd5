/*
 * Holds the window size and an optional safe area, which follows the size until set.
 */
#include "engine/render/Screen.h"

#include <optional>

namespace engine {

namespace {
int g_width = 540, g_height = 960;
std::optional<Rect> g_safe;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
Rect Screen::safeArea() { return g_safe ? *g_safe : Rect{0, 0, float(g_width), float(g_height)}; }
void Screen::SetSize(int width, int height) {
  // Zero or negative sizes become 1, so neither side is ever zero.
  g_width = width > 0 ? width : 1;
  g_height = height > 0 ? height : 1;
}
void Screen::SetSafeArea(Rect area) { g_safe = area; }
void Screen::ResetSafeArea() { g_safe.reset(); }

}  // namespace engine
