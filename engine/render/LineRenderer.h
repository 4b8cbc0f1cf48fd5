#pragma once
// A polyline of flat-coloured quads. Width and colour follow the normalised length along the line.
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Stretch: the picture spans the whole line once. Tile: it repeats once per world unit of length.
enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer {
 public:
  void SetPositionCount(int n) { points_.resize(n > 0 ? size_t(n) : 0); }
  int positionCount() const { return int(points_.size()); }
  void SetPosition(int i, Vector3 p) {
    if (i >= 0 && i < positionCount()) points_[size_t(i)] = p;
  }
  Vector3 GetPosition(int i) const { return i >= 0 && i < positionCount() ? points_[size_t(i)] : Vector3{}; }
  void SetPositions(std::vector<Vector3> p) { points_ = std::move(p); }

  bool useWorldSpace() const { return worldSpace_; }  // false: points are in the object's local space
  void SetUseWorldSpace(bool w) { worldSpace_ = w; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  float widthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
  const Gradient& colorGradient() const { return gradient_; }
  void SetColorGradient(const Gradient& g) { gradient_ = g; }  // a copy into the keys' storage: no allocation
  void SetColorGradient(Gradient&& g) { gradient_ = std::move(g); }
  // Fading a line over time sets these two (the gradient becomes start → end).
  Color startColor() const { return gradient_.Evaluate(0); }
  Color endColor() const { return gradient_.Evaluate(1); }
  void SetStartColor(Color c) { gradient_ = Gradient(c, endColor()); }
  void SetEndColor(Color c) { gradient_ = Gradient(startColor(), c); }

  // Optional picture along the line (null: flat colour); the material's "_MainTex" offset scrolls it.
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
  LineTextureMode textureMode() const { return textureMode_; }
  void SetTextureMode(LineTextureMode m) { textureMode_ = m; }

  void Draw(const RenderView& view, DrawList& out, const DrawItem& item) override;

 private:
  std::shared_ptr<const Sprite> sprite_;
  LineTextureMode textureMode_ = LineTextureMode::Stretch;
  std::vector<Vector3> points_;
  bool worldSpace_ = true;
  float startWidth_ = 0.1f, endWidth_ = 0.1f, widthMultiplier_ = 1;
  Gradient gradient_;
};

}  // namespace engine
