/*
 * Paints hand-built draw lists into memory and checks single pixels, then checks text rasterising
 * by counting pixels. No window or frame loop takes part: a DrawList goes straight to
 * PaintOffscreen and comes back as an Image, which the second test also sends through a PNG file
 * and back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/backend/sdl/ImageCodec.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/TextRaster.h"

using namespace engine;

namespace {
struct Rgb {
  int r, g, b;
};
Rgb At(const Image& img, int x, int y) {
  const uint8_t* p = img.pixel(x, y);
  return {p[0], p[1], p[2]};
}
// Each channel may differ by up to 7, which leaves room for rounding in blending and filtering.
bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8; }
}  // namespace

TEST(Painter, LaterItemsDrawOnTopAndAlphaBlends) {
  DrawList l;
  l.width = 100;
  l.height = 100;
  l.clearColor = {0, 0, 0, 1};
  l.AddRect({10, 10, 50, 50}, Color::red());
  l.AddRect({40, 40, 50, 50}, Color::blue());
  // Half-transparent white over the black clear colour gives 0.5 * 255, about 128, in each
  // channel.
  l.AddRect({0, 90, 100, 10}, {1, 1, 1, 0.5f});
  auto img = SdlPainter::PaintOffscreen(l);
  ASSERT_TRUE(img);
  EXPECT_TRUE(Near(At(*img, 20, 20), {255, 0, 0}));
  EXPECT_TRUE(Near(At(*img, 50, 50), {0, 0, 255}));  // overlap: the later one
  EXPECT_TRUE(Near(At(*img, 80, 20), {0, 0, 0}));
  EXPECT_TRUE(Near(At(*img, 5, 95), {128, 128, 128}));
}

TEST(Painter, TexturedQuadTintedAndPngRoundTrip) {
  auto tex = std::make_shared<Image>(2, 1);
  uint8_t* a = tex->pixel(0, 0);
  uint8_t* b = tex->pixel(1, 0);
  a[0] = 255, a[1] = 255, a[2] = 255, a[3] = 255;
  b[0] = 0, b[1] = 255, b[2] = 0, b[3] = 255;
  DrawList l;
  l.width = 64;
  l.height = 32;
  Vector2 c[4] = {{0, 0}, {64, 0}, {64, 32}, {0, 32}};
  l.AddQuad(c, {0, 0, 1, 1}, tex, {1, 0, 1, 1});  // magenta tint: white → magenta, green → black
  auto img = SdlPainter::PaintOffscreen(l);
  ASSERT_TRUE(img);
  // The samples sit near the two ends, far from x = 32 where the texels meet, so filtering cannot
  // mix the two colours.
  EXPECT_TRUE(Near(At(*img, 4, 16), {255, 0, 255}));
  EXPECT_TRUE(Near(At(*img, 60, 16), {0, 0, 0}));

  auto path = (std::filesystem::temp_directory_path() / "lumoria_painter_test.png").string();
  ASSERT_TRUE(ImageCodec::SavePng(*img, path));
  auto back = ImageCodec::Load(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 64);
  EXPECT_TRUE(Near(At(*back, 4, 16), {255, 0, 255}));
  std::remove(path.c_str());
}

TEST(TextRaster, RendersGlyphsWithOutlineAligned) {
  TextImages t = TextRaster::Render("Lumoria", "", 40, 3);
  ASSERT_TRUE(t.fill);
  ASSERT_TRUE(t.outline);
  EXPECT_EQ(t.fill->width(), t.outline->width());
  EXPECT_EQ(t.fill->height(), t.outline->height());
  int ink = 0, outlineOnly = 0;
  for (int y = 0; y < t.fill->height(); ++y)
    for (int x = 0; x < t.fill->width(); ++x) {
      // The comparison adds 0 or 1. Both images are read with the same x and y, which is why their
      // sizes are compared first.
      ink += t.fill->pixel(x, y)[3] > 128;
      outlineOnly += t.outline->pixel(x, y)[3] > 128 && t.fill->pixel(x, y)[3] < 16;
    }
  EXPECT_GT(ink, 200);
  EXPECT_GT(outlineOnly, 200);  // the outline rings the glyphs
  Vector2 big = TextRaster::Measure("Lumoria", "", 40), small = TextRaster::Measure("Lumoria", "", 20);
  EXPECT_NEAR(big.x / small.x, 2.0f, 0.2f);
  EXPECT_FALSE(TextRaster::Render("", "", 40).fill);
}
