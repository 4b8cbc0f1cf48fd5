/*
 * Converts colours to names and back through one table indexed by the enum value.
 */
#include "core/EColor.h"

namespace {
constexpr std::string_view kColorNames[] = {"RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE", "NONE"};
}

std::string_view EColorName(EColor c) {
  int v = static_cast<int>(c);
  // A value such as 7 gives an empty view instead of indexing past the table.
  return IsEColorValue(v) ? kColorNames[v] : std::string_view{};
}

std::optional<EColor> EColorFromName(std::string_view name) {
  for (int i = 0; i <= 6; ++i)
    if (kColorNames[i] == name) return static_cast<EColor>(i);
  return std::nullopt;
}
