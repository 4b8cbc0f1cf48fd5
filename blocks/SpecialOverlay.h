#pragma once
// The overlay a rhombus or colour bomb carries: a "CircleBombDummy" or "RainbowDummy" copy as a child of
// the piece. The rhombus overlay draws the piece's own sprite; once an overlay is on, the piece's own
// renderer shows nothing. Every place that makes such a special goes through here.
#include "core/EID.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}
class GameBlock;

namespace SpecialOverlay {
// The overlay template of a kind; null for kinds without one.
const char* TemplateFor(EID id);
// The overlay's picture: its DummyObject's renderer, else the first renderer on it or its children.
engine::SpriteRenderer* RendererOf(engine::GameObject& overlay);
// Puts a fresh overlay on `block` for its kind, replacing an old one. Without a pool copy the piece keeps
// its own picture rather than vanish. Null when the kind has none or the pool gave none.
engine::GameObject* Attach(GameBlock& block, bool reuse);
}  // namespace SpecialOverlay
