#pragma once
// The layer a piece occupies in a cell; a cell holds at most one piece per layer.
#include <optional>
#include <string_view>

enum class EDepth : int {
  TABLET = 100,
  FLOOR = 200,
  OVER_RAIL = 300,
  NORMAL = 400,
  TOP = 600,
  RELIC = 700,
  BARRICADE = 800,
  SPECIAL = 900
};

inline constexpr EDepth kAllDepths[] = {EDepth::TABLET, EDepth::FLOOR, EDepth::OVER_RAIL, EDepth::NORMAL,
                                        EDepth::TOP, EDepth::RELIC, EDepth::BARRICADE, EDepth::SPECIAL};

std::string_view EDepthName(EDepth d);  // "" for a value that is no layer
std::optional<EDepth> EDepthFromName(std::string_view name);
