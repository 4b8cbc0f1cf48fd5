/*
 * Turns a list of points into a ribbon with one quad per segment. Draw projects the points to
 * window pixels, works out a sideways direction at each, then sets width and colour by the
 * distance travelled. The item passed in is a template that is copied, filled and appended.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Clipper.h"

namespace engine {

void LineRenderer::Draw(const RenderView& view, DrawList& out, const DrawItem& item) {
  size_t n = points_.size();
  if (n < 2) return;
  std::vector<Vector2> px(n);
  std::vector<float> along(n, 0);
  for (size_t i = 0; i < n; ++i) {
    Vector3 w = worldSpace_ ? points_[i] : transform().TransformPoint(points_[i]);
    px[i] = view.ToWindow(w);
    // Length is measured on the points as stored, before the transform, so scaling the object does
    // not change the tiling.
    if (i > 0) along[i] = along[i - 1] + Vector3::Distance(points_[i], points_[i - 1]);
  }
  float total = along.back();
  auto unitNormal = [&](size_t a, size_t b) {
    Vector2 d = px[b] - px[a];
    float m = d.magnitude();
    return m > 1e-6f ? Vector2{-d.y / m, d.x / m} : Vector2{0, 0};
  };
  // Each point's offset is the mean of its segments' normals, so joints do not gape.
  std::vector<Vector2> normal(n);
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = i > 0 ? unitNormal(i - 1, i) : Vector2{}, b = i + 1 < n ? unitNormal(i, i + 1) : Vector2{};
    Vector2 s = a + b;
    float m = s.magnitude();
    // When the normals cancel, as where the line doubles straight back, the earlier segment's
    // normal keeps the width from collapsing to nothing.
    normal[i] = m > 1e-6f ? s / m : (i > 0 ? a : b);
  }
  DrawItem d = item;
  for (size_t i = 0; i + 1 < n; ++i) {
    DrawVertex v[4];
    for (int k = 0; k < 2; ++k) {
      size_t j = i + size_t(k);
      // Points at distances 0, 1 and 4 get t 0, 0.25 and 1; if all coincide, t is spread by index
      // instead.
      float t = total > 0 ? along[j] / total : float(j) / float(n - 1);
      float half = (startWidth_ + (endWidth_ - startWidth_) * t) * widthMultiplier_ * view.pixelsPerUnit * 0.5f;
      Color c = gradient_.Evaluate(t);
      float u = textureMode_ == LineTextureMode::Tile ? along[j] : t;
      v[k == 0 ? 0 : 1] = {px[j] + normal[j] * half, {u, 0}, c};
      v[k == 0 ? 3 : 2] = {px[j] - normal[j] * half, {u, 1}, c};
    }
    for (int k : {0, 1, 2, 0, 2, 3}) d.vertices.push_back(v[k]);
  }
  if (sprite_ && sprite_->texture()) {
    d.image = sprite_->texture();
    float tw = float(d.image->width()), th = float(d.image->height());
    Rect r = sprite_->rect();
    Vector2 scroll = drawMaterial().mainTextureOffset();
    for (auto& dv : d.vertices) dv.uv = {dv.uv.x + scroll.x, dv.uv.y - scroll.y};
    // Tiling and scrolling push uv past 0..1, so this must follow the scroll to fold them back
    // into the sprite's part of the texture.
    d.vertices = Clipper::WrapUv(d.vertices, {r.x / tw, r.y / th, r.width / tw, r.height / th});
  }
  out.items.push_back(std::move(d));
}

}  // namespace engine
