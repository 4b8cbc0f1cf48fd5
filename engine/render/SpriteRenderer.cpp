#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Clipper.h"

namespace engine {

void SpriteRenderer::Draw(const RenderView& view, DrawList& out, const DrawItem& item) {
  if (!sprite_ || !sprite_->texture()) return;
  const Sprite& s = *sprite_;
  float ppu = s.pixelsPerUnit();
  Vector2 size = s.size();
  Vector2 pivot = s.pivot() / ppu;
  float x0 = -pivot.x, x1 = size.x - pivot.x, y0 = -pivot.y, y1 = size.y - pivot.y;
  // A flip mirrors about the pivot.
  if (flipX_) std::swap(x0, x1), x0 = -x0, x1 = -x1;
  if (flipY_) std::swap(y0, y1), y0 = -y0, y1 = -y1;
  float tw = float(s.texture()->width()), th = float(s.texture()->height());
  Rect r = s.rect();
  Rect uvRect{r.x / tw, r.y / th, r.width / tw, r.height / th};
  // uv over the sprite as 0..1 first, so a scrolled material can wrap inside the sprite's own rectangle.
  float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  if (flipX_) std::swap(u0, u1);
  if (flipY_) std::swap(v0, v1);
  Vector2 scroll = drawMaterial().mainTextureOffset();
  const Transform& t = transform();
  // Corners from the top-left, clockwise on screen; the image's top row is the sprite's top edge.
  Vector3 local[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
  Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  DrawItem d = item;
  d.image = s.texture();
  DrawVertex v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = {view.ToWindow(t.TransformPoint(local[i])), {uv[i].x + scroll.x, uv[i].y - scroll.y}, color_};
  for (int i : {0, 1, 2, 0, 2, 3}) d.vertices.push_back(v[i]);
  if (scroll == Vector2{}) {
    for (auto& dv : d.vertices) dv.uv = {uvRect.x + dv.uv.x * uvRect.width, uvRect.y + dv.uv.y * uvRect.height};
  } else {
    d.vertices = Clipper::WrapUv(d.vertices, uvRect);
  }
  if (mask_ == SpriteMaskInteraction::VisibleInsideMask) {
    d.vertices = Clipper::InsideAny(d.vertices, view.masks);
    d.clipped = true;
  } else if (mask_ == SpriteMaskInteraction::VisibleOutsideMask && !view.masks.empty()) {
    d.vertices = Clipper::OutsideAll(d.vertices, view.masks);
    d.clipped = true;
  }
  if (!d.vertices.empty()) out.items.push_back(std::move(d));
}

}  // namespace engine
