/*
 * Builds the triangles for a sprite or plain coloured rectangle and hands them to the painter in
 * the rect's local space. Paint first works out the sprite's part of the texture, then the fill
 * method decides which area is covered. Each vertex gets its texture coordinate from its place in
 * the full rect, so a partial fill crops the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine::ui {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_) return;
  Rect r = sprite_->rect();
  // A sprite 64 px wide at 50 pixels per unit gets k = 2 and a width of 128; a non-positive
  // pixelsPerUnit falls back to 1.
  float k = sprite_->pixelsPerUnit() > 0 ? 100.f / sprite_->pixelsPerUnit() : 1.f;
  rt->SetSizeDelta({r.width * k, r.height * k});
}

namespace {
// The point where a ray from the centre at `deg` (0 = up, clockwise) leaves the rect.
Vector2 OnEdge(Rect r, float deg) {
  float a = deg * Mathf::Deg2Rad;
  float dx = std::sin(a), dy = std::cos(a);
  float hx = r.width / 2, hy = r.height / 2;
  float tx = std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f;
  float ty = std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f;
  // The nearer side is where the ray leaves: in a 200 × 100 rect at 90 degrees, tx is 100 and ty
  // is huge, giving the middle of the right edge.
  float t = std::min(tx, ty);
  Vector2 c = r.center();
  return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

void Image::Paint(UiPainter& painter) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  // Also protects the divisions by width and height in vert.
  if (r.width <= 0 || r.height <= 0) return;
  Rect uv{0, 0, 1, 1};
  std::shared_ptr<const engine::Image> tex;
  if (sprite_ && sprite_->texture()) {
    tex = sprite_->texture();
    Rect sr = sprite_->rect();
    float w = float(tex->width()), h = float(tex->height());
    uv = {sr.x / w, sr.y / h, sr.width / w, sr.height / h};
  }
  Color c = color();
  // Local point → vertex with the matching texture coordinate (uv y runs down).
  auto vert = [&](Vector2 p) {
    float u = uv.x + (p.x - r.x) / r.width * uv.width;
    // Flipped because local y runs up: the top of the rect takes uv.y, the bottom uv.y +
    // uv.height.
    float v = uv.y + (1 - (p.y - r.y) / r.height) * uv.height;
    return DrawVertex{p, {u, v}, c};
  };
  auto quad = [&](Rect q, std::vector<DrawVertex>& out) {
    Vector2 p[4] = {{q.xMin(), q.yMax()}, {q.xMax(), q.yMax()}, {q.xMax(), q.yMin()}, {q.xMin(), q.yMin()}};
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(vert(p[i]));
  };

  std::vector<DrawVertex> tris;
  float f = fillAmount_;
  switch (fillMethod_) {
    case FillMethod::None: quad(r, tris); break;
    case FillMethod::Horizontal: {
      if (f <= 0) break;
      float w = r.width * f;
      quad(fillOrigin_ == Right ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height}, tris);
      break;
    }
    case FillMethod::Vertical: {
      if (f <= 0) break;
      float h = r.height * f;
      quad(fillOrigin_ == Top ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h}, tris);
      break;
    }
    case FillMethod::Radial360: {
      if (f <= 0) break;
      if (f >= 1) {
        quad(r, tris);
        break;
      }
      static const float kStart[4] = {180, 90, 0, 270};  // bottom, right, top, left
      // The mask keeps the table index within 0–3 for any origin set; a counterclockwise sweep is
      // negative.
      float start = kStart[fillOrigin_ & 3], sweep = 360 * f * (clockwise_ ? 1 : -1);
      // Split the sweep at the rect's corners so every triangle lies along one edge.
      Vector2 centre = r.center();
      std::vector<float> angles{start};
      // Angle from straight up to the top right corner: 45 for a square, which puts the corners at
      // 45, 135, 225 and 315.
      float ca = std::atan2(r.width / 2, r.height / 2) * Mathf::Rad2Deg;
      float corners[4] = {ca, 180 - ca, 180 + ca, 360 - ca};
      float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
      // The sweep can leave 0–360 on either side: from 270, half a turn clockwise ends at 450 and
      // needs the corner at 45 + 360 = 405.
      for (int k = -1; k <= 1; ++k)
        for (float cdeg : corners) {
          float a = cdeg + 360 * k;
          if (a > lo && a < hi) angles.push_back(a);
        }
      angles.push_back(start + sweep);
      // Ascending order lets neighbouring angles form the triangles, and gives both sweep
      // directions the same winding.
      std::sort(angles.begin(), angles.end());
      for (size_t i = 0; i + 1 < angles.size(); ++i) {
        tris.push_back(vert(centre));
        tris.push_back(vert(OnEdge(r, angles[i])));
        tris.push_back(vert(OnEdge(r, angles[i + 1])));
      }
      break;
    }
  }
  painter.Add(transform(), gameObject().name(), std::move(tris), tex);
}

}  // namespace engine::ui
