#pragma once
// Piece colour; also an index into per-colour tables.
#include <optional>
#include <string_view>

enum class EColor : int { RED = 0, YELLOW = 1, GREEN = 2, BLUE = 3, PURPLE = 4, ORANGE = 5, NONE = 6 };

inline constexpr int kColorCount = 6;  // the real colours, RED to ORANGE

std::string_view EColorName(EColor c);
std::optional<EColor> EColorFromName(std::string_view name);
inline bool IsEColorValue(int v) { return v >= 0 && v <= 6; }
