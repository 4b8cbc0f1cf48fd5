#pragma once
// The breakable parts of the side objects, laid out on their 2x2 footprint: one part per cell for the
// side object, five coloured ones for the colour object, and one per outer side of each cell for the
// direction object.
#include <string>

#include "blocks/BigObject.h"
#include "blocks/BigObjectSub.h"
#include "core/EID.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"

inline void AddBigObjectParts(BigObject& big, EID kind) {
  // The plain and direction parts have one picture each; the colour parts take theirs by colour.
  std::shared_ptr<const engine::Sprite> picture =
      kind == EID::BIG_SIDE ? engine::Resources::LoadSprite("Big/BIG_SIDE_Part")
      : kind == EID::BIG_SIDE_DIRECTION ? engine::Resources::LoadSprite("Big/BIG_SIDE_DIRECTION_Part")
                                        : nullptr;
  auto add = [&big, &picture](engine::Vector2Int m, EDirection d) {
    engine::GameObject& go = engine::CreateObject("Part" + std::to_string(big.subParts.size()), &big.transform());
    engine::Vector3 at{-0.4f + 0.8f * m.x, 0.4f - 0.8f * m.y, 0};
    // A direction part sits on its side of the cell, its arrow pointing out.
    float turn = 0;
    switch (d) {
      case EDirection::UP: at.y += 0.2f; break;
      case EDirection::DOWN: at.y -= 0.2f; turn = 180; break;
      case EDirection::LEFT: at.x -= 0.2f; turn = 90; break;
      case EDirection::RIGHT: at.x += 0.2f; turn = -90; break;
      default: break;
    }
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalEulerAngles({0, 0, turn});
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(picture);
    r.SetSortingOrder(651);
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
    for (auto m : kCells) add(m, EDirection::NONE);
    add({0, 0}, EDirection::NONE);   // the fifth sits in the middle, over the others
    engine::Transform& fifth = big.subParts.back()->transform();
    fifth.SetLocalPosition({0, 0, 0});
    fifth.SetLocalScale({0.75f, 0.75f, 1});
    if (auto* r = fifth.gameObject().GetComponent<engine::SpriteRenderer>()) r->SetSortingOrder(652);
  } else if (kind == EID::BIG_SIDE_DIRECTION) {
    for (auto m : kCells) {
      add(m, m.y == 0 ? EDirection::UP : EDirection::DOWN);
      add(m, m.x == 0 ? EDirection::LEFT : EDirection::RIGHT);
    }
  }
}
