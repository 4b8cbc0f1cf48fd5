// Every language table's strings draw with the game's font and its fallbacks: no glyph drawn as a box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/backend/sdl/TextRaster.h"
#include "lobby/LanguagePopup.h"

namespace {

TEST(LanguageGlyphsTest, EveryTableAndLanguageNameHasAllItsGlyphs) {
  int tables = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(LUMORIA_RES_DIR) + "/Language")) {
    std::ifstream in(entry.path());
    nlohmann::json table = nlohmann::json::parse(in);
    ++tables;
    for (auto& [term, text] : table.items())
      EXPECT_EQ(engine::TextRaster::MissingGlyphs(text.get<std::string>()), 0)
          << entry.path().filename() << " " << term << ": " << text.get<std::string>();
  }
  EXPECT_EQ(tables, 16);
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(engine::TextRaster::MissingGlyphs(LanguagePopup::NativeName(n)), 0) << n;
}

TEST(LanguageGlyphsTest, MixedScriptsRenderAsOneImageWithoutBoxes) {
  // A box would be as wide as any glyph; the mixed text must come out no narrower than its Latin part.
  engine::TextImages latin = engine::TextRaster::Render("Lumoria", {}, 30);
  engine::TextImages mixed = engine::TextRaster::Render("Lumoria 日本語 한국어", {}, 30, 2);
  ASSERT_TRUE(latin.fill && mixed.fill && mixed.outline);
  EXPECT_GT(mixed.fill->width(), latin.fill->width());
  EXPECT_EQ(mixed.outline->width(), mixed.fill->width());
  EXPECT_EQ(engine::TextRaster::MissingGlyphs("\xEF\xBF\xBF"), 1) << "a code point no face has is reported";
}

}  // namespace
