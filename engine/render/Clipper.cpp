/*
 * Cuts triangles by clipping each one as a polygon against one edge at a time, then splitting what
 * is left back into triangles. Inside and Outside both run through ClipAll, which takes a set of
 * boxes: the rectangle itself, or the bands around it. OutsideAll and InsideAny chain those two
 * over several rectangles. WrapUv uses the same edge cutter on uv instead of position.
 */
#include "engine/render/Clipper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
using Poly = std::vector<DrawVertex>;
constexpr float kInf = std::numeric_limits<float>::infinity();

DrawVertex Mix(const DrawVertex& a, const DrawVertex& b, float t) {
  return {a.pos + (b.pos - a.pos) * t, a.uv + (b.uv - a.uv) * t, Color::Lerp(a.color, b.color, t)};
}

float Coord(const DrawVertex& v, int axis) {
  switch (axis) {
    case 0: return v.pos.x;
    case 1: return v.pos.y;
    case 2: return v.uv.x;
    default: return v.uv.y;
  }
}

// Keeps the side where sign * (coord - edge) >= 0 (axis 0 = x, 1 = y, 2 = u, 3 = v).
Poly ClipEdge(const Poly& in, int axis, float edge, float sign) {
  // Walks the polygon's sides in order, keeping inside corners and adding a point at each
  // crossing, so the result stays a closed ring.
  Poly out;
  if (in.empty()) return out;
  auto dist = [&](const DrawVertex& v) { return sign * (Coord(v, axis) - edge); };
  for (size_t i = 0; i < in.size(); ++i) {
    const DrawVertex& a = in[i];
    const DrawVertex& b = in[(i + 1) % in.size()];
    float da = dist(a), db = dist(b);
    if (da >= 0) out.push_back(a);
    // The signs differ here, so da - db cannot be zero. Distances 3 and -1 give t = 0.75, three
    // quarters of the way from a to b. A corner exactly on the edge may come out twice; AppendFan
    // drops the resulting sliver.
    if ((da >= 0) != (db >= 0)) out.push_back(Mix(a, b, da / (da - db)));
  }
  return out;
}

// Bounds kept as edges, since a Rect cannot hold an infinite width.
struct Box {
  float x0, y0, x1, y1;
};
Box ToBox(Rect r) { return {r.xMin(), r.yMin(), r.xMax(), r.yMax()}; }

Poly ClipBox(Poly p, Box b) {
  if (b.x0 > -kInf) p = ClipEdge(p, 0, b.x0, 1);
  if (b.x1 < kInf) p = ClipEdge(p, 0, b.x1, -1);
  if (b.y0 > -kInf) p = ClipEdge(p, 1, b.y0, 1);
  if (b.y1 < kInf) p = ClipEdge(p, 1, b.y1, -1);
  return p;
}

void AppendFan(const Poly& p, Clipper::Triangles& out) {
  // A fan from the first corner covers the whole polygon because a triangle cut by straight edges
  // stays convex. Fewer than three points add nothing.
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    // Skip slivers with no area so an edge-on cut leaves no empty triangles.
    Vector2 a = p[i].pos - p[0].pos, b = p[i + 1].pos - p[0].pos;
    if (std::fabs(a.x * b.y - a.y * b.x) < 1e-6f) continue;
    out.push_back(p[0]);
    out.push_back(p[i]);
    out.push_back(p[i + 1]);
  }
}

// The complement of r as four disjoint bands: left, right, and above and below within r's columns.
std::vector<Box> Complement(Rect r) {
  Box b = ToBox(r);
  // The bands must not overlap: ClipAll emits a piece for every box, so a shared area would be
  // drawn twice and blend wrongly when translucent.
  return {{-kInf, -kInf, b.x0, kInf}, {b.x1, -kInf, kInf, kInf}, {b.x0, -kInf, b.x1, b.y0}, {b.x0, b.y1, b.x1, kInf}};
}

Clipper::Triangles ClipAll(const Clipper::Triangles& tris, const std::vector<Box>& boxes) {
  Clipper::Triangles out;
  out.reserve(tris.size());
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    float x0 = std::min({tris[i].pos.x, tris[i + 1].pos.x, tris[i + 2].pos.x});
    float x1 = std::max({tris[i].pos.x, tris[i + 1].pos.x, tris[i + 2].pos.x});
    float y0 = std::min({tris[i].pos.y, tris[i + 1].pos.y, tris[i + 2].pos.y});
    float y1 = std::max({tris[i].pos.y, tris[i + 1].pos.y, tris[i + 2].pos.y});
    for (const Box& b : boxes) {
      // Touching an edge does not count as overlap, so a triangle that ends on a border shared by
      // two bands is not emitted for both.
      if (x1 <= b.x0 || x0 >= b.x1 || y1 <= b.y0 || y0 >= b.y1) continue;  // no overlap
      if (x0 >= b.x0 && x1 <= b.x1 && y0 >= b.y0 && y1 <= b.y1) {          // wholly inside: as it is
        out.insert(out.end(), tris.begin() + long(i), tris.begin() + long(i) + 3);
        continue;
      }
      AppendFan(ClipBox({tris[i], tris[i + 1], tris[i + 2]}, b), out);
    }
  }
  return out;
}
}  // namespace

Clipper::Triangles Clipper::Inside(const Triangles& tris, Rect r) { return ClipAll(tris, {ToBox(r)}); }

Clipper::Triangles Clipper::WrapUv(const Triangles& tris, Rect uvRect) {
  Triangles out;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const DrawVertex* t = &tris[i];
    float u0 = std::min({t[0].uv.x, t[1].uv.x, t[2].uv.x}), u1 = std::max({t[0].uv.x, t[1].uv.x, t[2].uv.x});
    float v0 = std::min({t[0].uv.y, t[1].uv.y, t[2].uv.y}), v1 = std::max({t[0].uv.y, t[1].uv.y, t[2].uv.y});
    // The cells touched, with an upper bound on a whole number left out: u from 0.5 to 2 gives
    // cells 0 and 1, not an empty cell 2.
    int cu0 = int(std::floor(u0)), cu1 = int(std::ceil(u1)) - 1, cv0 = int(std::floor(v0)), cv1 = int(std::ceil(v1)) - 1;
    // When all three u are the same whole number, say 1, the line above gives cells 1 to 0; this
    // keeps one.
    if (cu1 < cu0) cu1 = cu0;
    if (cv1 < cv0) cv1 = cv0;
    if ((cu1 - cu0 + 1) * (cv1 - cv0 + 1) > 256) continue;  // absurd tiling: drop rather than stall
    for (int cu = cu0; cu <= cu1; ++cu)
      for (int cv = cv0; cv <= cv1; ++cv) {
        Poly p{t[0], t[1], t[2]};
        p = ClipEdge(p, 2, float(cu), 1);
        p = ClipEdge(p, 2, float(cu + 1), -1);
        p = ClipEdge(p, 3, float(cv), 1);
        p = ClipEdge(p, 3, float(cv + 1), -1);
        // Only after the cuts, which need the unwrapped uv: u 1.25 in cell 1 becomes 0.25 of the
        // way across uvRect.
        for (DrawVertex& d : p)
          d.uv = {uvRect.x + (d.uv.x - float(cu)) * uvRect.width, uvRect.y + (d.uv.y - float(cv)) * uvRect.height};
        AppendFan(p, out);
      }
  }
  return out;
}

Clipper::Triangles Clipper::Outside(const Triangles& tris, Rect r) { return ClipAll(tris, Complement(r)); }

Clipper::Triangles Clipper::OutsideAll(const Triangles& tris, const std::vector<Rect>& rects) {
  Triangles cur = tris;
  // Each pass trims what the earlier ones left; with no rectangles the input comes back whole.
  for (const Rect& r : rects) cur = Outside(cur, r);
  return cur;
}

Clipper::Triangles Clipper::InsideAny(const Triangles& tris, const std::vector<Rect>& rects) {
  Triangles out, rest = tris;
  for (size_t i = 0; i < rects.size(); ++i) {
    Triangles in = Inside(rest, rects[i]);
    out.insert(out.end(), in.begin(), in.end());
    // Removing the covered part first is what keeps overlapping rectangles from drawing an area
    // twice. After the last rectangle rest is not read again, so the cut is skipped.
    if (i + 1 < rects.size()) rest = Outside(rest, rects[i]);
  }
  return out;
}

}  // namespace engine

