/*
 * Maps layers to names with a switch, and names back by comparing against each layer's name in
 * turn.
 */
#include "core/EDepth.h"

std::string_view EDepthName(EDepth d) {
  switch (d) {
    case EDepth::TABLET: return "TABLET";
    case EDepth::FLOOR: return "FLOOR";
    case EDepth::OVER_RAIL: return "OVER_RAIL";
    case EDepth::NORMAL: return "NORMAL";
    case EDepth::TOP: return "TOP";
    case EDepth::RELIC: return "RELIC";
    case EDepth::BARRICADE: return "BARRICADE";
    case EDepth::SPECIAL: return "SPECIAL";
  }
  // Reached only by a number cast to EDepth that matches no layer, such as 500.
  return "";
}

std::optional<EDepth> EDepthFromName(std::string_view name) {
  for (EDepth d : kAllDepths)
    if (EDepthName(d) == name) return d;
  return std::nullopt;
}
