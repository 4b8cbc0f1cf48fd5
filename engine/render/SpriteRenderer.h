#pragma once
// Draws a sprite (or nothing when it has none) tinted by a colour, optionally clipped by the sprite masks.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }
  SpriteMaskInteraction maskInteraction() const { return mask_; }
  void SetMaskInteraction(SpriteMaskInteraction m) { mask_ = m; }

  void Draw(const RenderView& view, DrawList& out, const DrawItem& item) override;

 private:
  std::shared_ptr<const Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false, flipY_ = false;
  SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
};

}  // namespace engine
