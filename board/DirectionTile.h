#pragma once
// One ray of a damage pattern: start cell, direction and reach (99 = to the edge of the visible window).
#include <cstddef>
#include <functional>

#include "board/GameTile.h"
#include "core/EDirection.h"
#include "engine/core/Ref.h"

struct DirectionTile {
  DirectionTile() = default;
  DirectionTile(EDirection _direction, GameTile* _tile, int _count) : direction(_direction), tile(_tile), count(_count) {}

  EDirection direction = EDirection::NONE;
  engine::Ref<GameTile> tile;
  int count = 0;

  bool operator==(const DirectionTile& o) const {
    return direction == o.direction && tile == o.tile && count == o.count;
  }
};

template <>
struct std::hash<DirectionTile> {
  size_t operator()(const DirectionTile& d) const noexcept {
    size_t h = std::hash<engine::Ref<GameTile>>()(d.tile);
    h ^= (static_cast<size_t>(d.direction) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    h ^= (static_cast<size_t>(d.count) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    return h;
  }
};
