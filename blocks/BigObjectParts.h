#pragma once
// The breakable parts of the side objects, laid out on their 2x2 footprint: one part per cell for the
// side object, five coloured ones for the colour object, and one per outer side of each cell for the
// direction object.
#include <string>

#include "blocks/BigObject.h"
#include "blocks/BigObjectSub.h"
#include "core/EID.h"
#include "engine/core/GameObject.h"

inline void AddBigObjectParts(BigObject& big, EID kind) {
  auto add = [&big](engine::Vector2Int m, EDirection d) {
    engine::GameObject& go = engine::CreateObject("Part" + std::to_string(big.subParts.size()), &big.transform());
    go.transform().SetLocalPosition({-0.4f + 0.8f * m.x, 0.4f - 0.8f * m.y, 0});
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSortingOrder(650);
    r.SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    auto& s = go.AddComponent<BigObjectSub>();
    s.subRenderer = engine::Ref<engine::SpriteRenderer>(&r);
    s.Matrix = m;
    s.Direction = d;
    big.subParts.emplace_back(&s);
  };
  static constexpr engine::Vector2Int kCells[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  if (kind == EID::BIG_SIDE) {
    for (auto m : kCells) add(m, EDirection::NONE);
  } else if (kind == EID::BIG_SIDE_COLOR) {
    for (int i = 0; i < 5; ++i) add(kCells[i % 4], EDirection::NONE);
  } else if (kind == EID::BIG_SIDE_DIRECTION) {
    for (auto m : kCells) {
      add(m, m.y == 0 ? EDirection::UP : EDirection::DOWN);
      add(m, m.x == 0 ? EDirection::LEFT : EDirection::RIGHT);
    }
  }
}
