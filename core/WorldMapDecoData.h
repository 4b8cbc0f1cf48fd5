#pragma once
// Decorations of one world-map page: seven parallel lists, one entry per decoration.
#include <string>
#include <vector>

#include "engine/io/Json.h"

struct WorldMapDecoData {
  int WorldMapTheme = 0;
  int WorldMapNumber = 0;
  std::vector<std::string> SpriteName;
  std::vector<int> SiblingIndex;
  std::vector<int> Deco_XPositions;
  std::vector<int> Deco_YPositions;
  std::vector<int> Deco_XSizeDeltas;
  std::vector<int> Deco_YSizeDeltas;
  std::vector<int> Deco_XScale;  // -1 mirrors the picture
};
ENGINE_RECORD(WorldMapDecoData, WorldMapTheme, WorldMapNumber, SpriteName, SiblingIndex, Deco_XPositions,
              Deco_YPositions, Deco_XSizeDeltas, Deco_YSizeDeltas, Deco_XScale)
