/*
 * Checks how sprites and SVG pictures are loaded, from file lookup to pixels. The fixture writes a
 * PNG with a settings file and an SVG into a temporary asset root, then clears the sprite cache so
 * that a test starts from disk. The SVG tests read sizes from header text and compare decoding on
 * first use with decoding at once.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/backend/sdl/ImageCodec.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/Sprite.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class SpriteFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    root_ = fs::temp_directory_path() / ("lumoria_sprites_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "sprites" / "Blocks");
    Image img(40, 20);
    ImageCodec::SavePng(img, (root_ / "sprites" / "Blocks" / "Wide.png").string());
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a test reads it.
    std::ofstream(root_ / "sprites" / "Blocks" / "Wide.sprite.json") << R"({"pixelsPerUnit": 50, "pivotX": 0, "pivotY": 1})";
    std::ofstream(root_ / "sprites" / "Dot.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="60"><circle cx="40" cy="30" r="20" fill="#f00"/></svg>)";
    saved_ = Paths::assetRoots();
    // The first root does not exist, so these loads also show that lookup moves on past it.
    Paths::SetAssetRoots({(root_ / "missing-root").string(), root_.string()});
    Sprite::ClearCache();
    // Forgets which once-only messages were already logged; otherwise an earlier test could
    // silence the one counted below.
    Log::ResetOnce();
  }
  void TearDown() override {
    Paths::SetAssetRoots(saved_);
    Sprite::ClearCache();
    fs::remove_all(root_);
  }
  fs::path root_;
  std::vector<std::string> saved_;
};
}  // namespace

TEST_F(SpriteFiles, PngWithMetaAndSvgWithDefaults) {
  auto wide = Sprite::Load("Blocks/Wide");
  ASSERT_TRUE(wide);
  EXPECT_FALSE(wide->isPlaceholder());
  EXPECT_EQ(wide->rect(), (Rect{0, 0, 40, 20}));
  EXPECT_EQ(wide->pixelsPerUnit(), 50);
  // 40 and 20 pixels at 50 per unit give 0.8 by 0.4. The pivot is stored as fractions but reported
  // in pixels: 0 of 40 and 1 of 20 give (0, 20).
  EXPECT_EQ(wide->size(), Vector2(0.8f, 0.4f));
  EXPECT_EQ(wide->pivot(), Vector2(0, 20));
  EXPECT_EQ(Sprite::Load("Blocks/Wide"), wide);  // cached

  auto dot = Sprite::Load("Dot");
  ASSERT_TRUE(dot);
  EXPECT_FALSE(dot->isPlaceholder());
  EXPECT_EQ(dot->rect().width, 80);
  EXPECT_EQ(dot->rect().height, 60);
  EXPECT_EQ(dot->pixelsPerUnit(), 100);
  EXPECT_EQ(dot->pivot(), Vector2(40, 30));
  // Has to come before the call to pixel, which makes the picture decode.
  EXPECT_FALSE(dot->texture()->decoded()) << "sized from its header; rasterised only when drawn";
  const uint8_t* centre = dot->texture()->pixel(40, 30);
  EXPECT_EQ(centre[0], 255);
  EXPECT_EQ(centre[3], 255);
}

TEST_F(SpriteFiles, MissingOrUnsafeNamesGiveThePlaceholderLoggedOnce) {
  Log::Capture cap;
  for (const char* name : {"Blocks/Nope", "../etc/passwd", "/abs", "a\\b", ""}) {
    auto s = Sprite::Load(name);
    ASSERT_TRUE(s) << name;
    EXPECT_TRUE(s->isPlaceholder()) << name;
    const uint8_t* p = s->texture()->pixel(20, 10);
    EXPECT_EQ(p[0], 255);  // magenta
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 255);
  }
  // With the cache empty the lookup fails a second time, so the count of 1 is the log's doing and
  // not the cached placeholder's.
  Sprite::ClearCache();
  Sprite::Load("Blocks/Nope");
  EXPECT_EQ(cap.Count("missing sprite Blocks/Nope"), 1);
}

TEST(SvgSize, OnlyWholePixelSizesOnTheRootAreTaken) {
  struct Case {
    const char* text;
    int width, height;  // 0: left to the decoder
  };
  // Whole numbers pass, also with px, single quotes or spaces around the equals sign, and
  // stroke-width is not taken for width. Percentages, fractions, millimetres, zero, a size on a
  // child element, another tag name and an unclosed tag give no size.
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="64" viewBox="0 0 50 32">)", 100, 64},
      {R"(<?xml version="1.0"?><svg width='40px' height = "30px">)", 40, 30},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" line-height="2" width="8" height="9">)", 8, 9},
      {R"(<svg width="100%" height="100%">)", 0, 0},
      {R"(<svg width="10.5" height="10">)", 0, 0},
      {R"(<svg width="10mm" height="10mm">)", 0, 0},
      {R"(<svg viewBox="0 0 10 10"><rect width="5" height="5"/></svg>)", 0, 0},
      {R"(<svg width="0" height="10">)", 0, 0},
      {R"(<svgx width="10" height="10">)", 0, 0},
      {R"(<svg width="10" height="10")", 0, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto size = ImageCodec::SvgSize(c.text);
    if (c.width == 0) {
      EXPECT_FALSE(size);
    } else {
      ASSERT_TRUE(size);
      EXPECT_EQ(size->first, c.width);
      EXPECT_EQ(size->second, c.height);
    }
  }
}

// Every shipped picture: the size known before decoding is the decoder's, and the pixels made on first use are
// the ones an immediate decode gives, so screenshots stay the same.
TEST(SvgSize, ShippedPicturesDecodeOnFirstUseToTheSamePixels) {
  Log::SetEcho(false);
  int pictures = 0;
  for (const auto& e : fs::recursive_directory_iterator(LUMORIA_ASSETS_DIR)) {
    if (e.path().extension() != ".svg") continue;
    SCOPED_TRACE(e.path().string());
    ++pictures;
    auto now = ImageCodec::Load(e.path().string());
    auto later = ImageCodec::LoadOnUse(e.path().string());
    ASSERT_TRUE(now && later);
    EXPECT_FALSE(later->decoded());
    // Sizes must match before the pixels are compared, since the byte count for memcmp comes from
    // now and could run past a smaller later.
    ASSERT_EQ(later->width(), now->width());
    ASSERT_EQ(later->height(), now->height());
    EXPECT_EQ(std::memcmp(later->data(), now->data(), size_t(now->width()) * now->height() * 4), 0);
    EXPECT_TRUE(later->decoded());
  }
  // With no picture found, the loop would pass without checking anything.
  EXPECT_GT(pictures, 0);
}
