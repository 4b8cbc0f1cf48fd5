#pragma once
// One placed object, spread over the three parallel object arrays of a stage file:
// cell x*100+y, kind etc*1000+EID, colour*100+hp.
#include "core/EColor.h"
#include "core/EID.h"

struct ObjectRecord {
  int x = 0;
  int y = 0;
  EID id = EID::NONE;
  int etc = 0;
  EColor color = EColor::NONE;  // 6 (NONE) also means "random" for the kinds that allow it
  int hp = 0;

  static constexpr ObjectRecord Decode(int xy, int etcId, int colorHp) {
    return {xy / 100, xy % 100, static_cast<EID>(etcId % 1000), etcId / 1000, static_cast<EColor>(colorHp / 100),
            colorHp % 100};
  }
  constexpr int XY() const { return x * 100 + y; }
  constexpr int EtcID() const { return etc * 1000 + static_cast<int>(id); }
  constexpr int ColorHp() const { return static_cast<int>(color) * 100 + hp; }

  static constexpr int PackCell(int cx, int cy) { return cx * 100 + cy; }

  // The map features the editor writes with fixed packings.
  static constexpr ObjectRecord HorizontalBarricade(int cx, int cy) {  // wall on the cell's top edge
    return {cx, cy, EID::BARRICADE, 0, EColor::NONE, 1};
  }
  static constexpr ObjectRecord VerticalBarricade(int cx, int cy) {  // wall on the cell's left edge
    return {cx, cy, EID::BARRICADE, 1, EColor::NONE, 1};
  }
  static constexpr ObjectRecord TunnelExit(int cx, int cy, int entranceX, int entranceY) {
    return {cx, cy, EID::TUNNEL_EXIT, PackCell(entranceX, entranceY), EColor::NONE, 1};
  }
  static constexpr ObjectRecord TunnelEntrance(int cx, int cy, int exitX, int exitY) {
    return {cx, cy, EID::TUNNEL_ENTRANCE, PackCell(exitX, exitY), EColor::RED, 1};  // written as colour 0
  }
  static constexpr ObjectRecord Rail(int cx, int cy, int order, bool isRemove, int power, int railKind) {
    return {cx, cy, EID::RAIL, order * 10 + (isRemove ? 1 : 0), static_cast<EColor>(power), railKind};
  }
};
