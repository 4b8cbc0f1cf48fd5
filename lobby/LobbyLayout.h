#pragma once
// Placement helpers shared by the lobby's scene builders (the world map, the stage list screens).
#include <initializer_list>
#include <utility>

#include "engine/Math.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace lobbylayout {
// A rect of `size` at `pos` from the anchor point `anchor` of its parent; adds the rect to a template's bare root.
engine::ui::RectTransform& Place(engine::GameObject& go, engine::Vector2 anchor, engine::Vector2 pos,
                                 engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f});
// A picture on `go` (no sprite: a plain rect); presses pass through unless `raycast`.
engine::ui::Image& Picture(engine::GameObject& go, const char* sprite, bool raycast = false);
engine::AnimationCurve Curve(std::initializer_list<std::pair<float, float>> keys);
}  // namespace lobbylayout
