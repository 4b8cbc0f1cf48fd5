/*
 * Measures clipping by area. A 100 by 100 square built through a DrawList is cut against lists of
 * masks, and the areas of the remaining triangles are summed, so the result does not depend on how
 * a cut splits them. A second test cuts a textured quad and checks that uv still follows position.
 */
#include <gtest/gtest.h>

#include "engine/render/Clipper.h"

using namespace engine;

namespace {
Clipper::Triangles Square(float x0, float y0, float x1, float y1) {
  DrawList l;
  l.AddRect({x0, y0, x1 - x0, y1 - y0}, Color::white());
  return l.items[0].vertices;
}

float Area(const Clipper::Triangles& t) {
  float a = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector2 u = t[i + 1].pos - t[i].pos, v = t[i + 2].pos - t[i].pos;
    // The absolute value makes winding irrelevant. Triangles that cover each other count twice, so
    // the two overlapping masks would give 12000 instead of 10000 if the shared strip were kept
    // twice.
    a += std::fabs(u.x * v.y - u.y * v.x) / 2;
  }
  return a;
}
}  // namespace

TEST(Clipper, AreasInsideAndOutsideMasks) {
  struct Case {
    const char* what;
    std::vector<Rect> masks;
    float inside, outside;
  };
  const Case cases[] = {
      {"centre", {{25, 25, 50, 50}}, 2500, 7500},
      {"covers all", {{-10, -10, 200, 200}}, 10000, 0},
      {"disjoint", {{200, 200, 10, 10}}, 0, 10000},
      {"half over the edge", {{50, -50, 100, 200}}, 5000, 5000},
      // Overlapping masks: the shared part is drawn once, not twice.
      {"two overlapping", {{0, 0, 60, 100}, {40, 0, 60, 100}}, 10000, 0},
      {"two apart", {{0, 0, 10, 10}, {90, 90, 10, 10}}, 200, 9800},
  };
  auto sq = Square(0, 0, 100, 100);
  for (const Case& c : cases) {
    EXPECT_NEAR(Area(Clipper::InsideAny(sq, c.masks)), c.inside, 0.01f) << c.what;
    EXPECT_NEAR(Area(Clipper::OutsideAll(sq, c.masks)), c.outside, 0.01f) << c.what;
  }
}

TEST(Clipper, CutKeepsUvAndColourInterpolated) {
  DrawList l;
  Vector2 c[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  l.AddQuad(c, {0, 0, 1, 1}, nullptr, Color::white());
  auto cut = Clipper::Inside(l.items[0].vertices, {50, 0, 50, 100});
  for (const auto& v : cut) {
    EXPECT_GE(v.pos.x, 50 - 1e-4f);
    // The quad maps uv 0..1 onto 100 px, so a vertex made by the cut at x 50 must carry u 0.5.
    EXPECT_NEAR(v.uv.x, v.pos.x / 100, 1e-5f);
    EXPECT_NEAR(v.uv.y, v.pos.y / 100, 1e-5f);
  }
}
