#pragma once
// Cuts triangle lists against axis-aligned rectangles (window px), keeping uv and colour interpolated.
// Masks and camera viewports are rectangles, so clipping is exact geometry and shows in the draw list.
#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct Clipper {
  using Triangles = std::vector<DrawVertex>;  // three vertices per triangle
  static Triangles Inside(const Triangles& tris, Rect r);
  static Triangles Outside(const Triangles& tris, Rect r);
  // The part inside at least one of the rectangles, each area drawn once.
  static Triangles InsideAny(const Triangles& tris, const std::vector<Rect>& rects);
  // Triangles whose uv run past 0..1 (a scrolled or tiled texture), cut at whole uv steps and mapped into uvRect.
  static Triangles WrapUv(const Triangles& tris, Rect uvRect);
  // The part outside every rectangle.
  static Triangles OutsideAll(const Triangles& tris, const std::vector<Rect>& rects);
};

}  // namespace engine
