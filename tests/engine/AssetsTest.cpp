// Checks the committed sprites and the sounds generated at build time: every promised file exists, loads with
// the image/audio loaders the game uses, and is not empty.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EColor.h"
#include "core/EID.h"
#include "tools/gen_sounds/SoundCatalog.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSprites = fs::path(LUMORIA_ASSETS_DIR) / "sprites";
const fs::path kSounds = fs::path(LUMORIA_GEN_ASSETS_DIR) / "sound";

// A missing or unreadable file gives empty text. With exceptions turned off, the parser answers
// that with a discarded value instead of throwing, so callers detect both a missing and a broken
// file by checking is_object().
nlohmann::json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str(), nullptr, false);
}

bool HasOpaquePixel(SDL_Surface* s) {
  // RGBA32 fixes the byte order in memory as red, green, blue, alpha on every platform, so alpha
  // is at offset 3 of each pixel. Rows are stepped by pitch because it can be larger than four
  // times the width.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool found = false;
  const auto* px = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h && !found; ++y)
    for (int x = 0; x < rgba->w && !found; ++x) found = px[y * rgba->pitch + x * 4 + 3] > 0;
  SDL_FreeSurface(rgba);
  return found;
}

}  // namespace

TEST(Assets, EveryManifestSpriteLoadsAtItsSizeAndShowsSomething) {
  const auto manifest = ReadJson(kSprites / "manifest.json");
  ASSERT_TRUE(manifest.is_object()) << "manifest.json missing or broken";
  for (const auto& [name, size] : manifest.items()) {
    const fs::path file = kSprites / (name + ".svg");
    SDL_Surface* s = IMG_Load(file.string().c_str());
    // A sprite that fails to load is recorded and skipped, so one run reports all the broken ones.
    if (!s) {
      ADD_FAILURE() << name << ": " << IMG_GetError();
      continue;
    }
    // The default of -1 can match no real width or height, so a manifest entry without a size
    // fails here.
    EXPECT_EQ(s->w, size.value("w", -1)) << name;
    EXPECT_EQ(s->h, size.value("h", -1)) << name;
    EXPECT_TRUE(HasOpaquePixel(s)) << name << " is fully transparent";
    SDL_FreeSurface(s);
  }
}

TEST(Assets, SpriteFolderHoldsNothingTheManifestDoesNotList) {
  const auto manifest = ReadJson(kSprites / "manifest.json");
  ASSERT_TRUE(manifest.is_object());
  for (const auto& e : fs::recursive_directory_iterator(kSprites)) {
    if (e.path().extension() != ".svg") continue;
    // Turns a file path into its manifest key: Blocks/NORMAL_RED.svg under the sprite folder
    // becomes "Blocks/NORMAL_RED", with forward slashes on every platform.
    std::string rel = fs::relative(e.path(), kSprites).replace_extension().generic_string();
    EXPECT_TRUE(manifest.contains(rel)) << rel << " is not in the manifest";
  }
}

TEST(Assets, PieceTableNamesOnlyManifestSprites) {
  const auto manifest = ReadJson(kSprites / "manifest.json");
  const auto pieces = ReadJson(kSprites / "pieces.json");
  ASSERT_TRUE(pieces.is_object());
  static const std::set<std::string> kColors = {"RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE", "NONE"};
  for (const char* must : {"NORMAL", "HORIZONTAL", "VERTICAL", "RHOMBUS", "X", "COLOR_BOMB", "FISH"})
    EXPECT_TRUE(pieces.contains(must)) << must;
  // Each key is a piece kind and holds a list of rows. A row has one colour name and a non-empty
  // "hp" list of sprite names, each of which must be a manifest key.
  for (const auto& [eid, rows] : pieces.items()) {
    ASSERT_TRUE(rows.is_array() && !rows.empty()) << eid;
    for (const auto& row : rows) {
      // A row without a colour reads as an empty string, which is not in the set, so it fails too.
      EXPECT_TRUE(kColors.count(row.value("color", ""))) << eid;
      ASSERT_TRUE(row["hp"].is_array() && !row["hp"].empty()) << eid;
      for (const auto& n : row["hp"]) EXPECT_TRUE(manifest.contains(n.get<std::string>())) << eid << ": " << n;
    }
  }
}

TEST(Assets, EveryPieceKindHasPictures) {
  const auto pieces = ReadJson(kSprites / "pieces.json");
  ASSERT_TRUE(pieces.is_object());
  // Kinds the board draws through its own objects (walls, tunnels, big objects) or not at all.
  static const std::set<EID> kNoPicture = {EID::NONE, EID::BLANK, EID::TARGET_RELIC, EID::BARRICADE,
                                           EID::TUNNEL_ENTRANCE, EID::TUNNEL_EXIT, EID::BIG_SIDE, EID::BIG_SIDE_COLOR,
                                           EID::BIG_SIDE_DIRECTION, EID::GEAR, EID::TABLET};
  // The two loops check opposite directions: every kind outside the exempt set needs an entry, and
  // every entry must name a real kind and real colours. A new kind therefore needs either pictures
  // or a place in the exempt set.
  for (EID id : kAllEIDs) {
    if (kNoPicture.count(id)) continue;
    EXPECT_TRUE(pieces.contains(std::string(EIDName(id)))) << EIDName(id);
  }
  for (const auto& [eid, rows] : pieces.items()) {
    EXPECT_TRUE(EIDFromName(eid)) << eid << " is no EID";
    for (const auto& row : rows) EXPECT_TRUE(EColorFromName(row.value("color", ""))) << eid;
  }
}

namespace {
// What two sprites are compared by: the mask for shape, the hue for colour.
struct Look {
  std::vector<bool> mask;  // opaque pixels
  float hue = 0;           // of the mean opaque colour, degrees
};

Look LookOf(const fs::path& file) {
  Look look;
  SDL_Surface* s = IMG_Load(file.string().c_str());
  // A file that does not load leaves the mask empty, which shows up as a size mismatch against a
  // sprite that did load.
  if (!s) return look;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  double r = 0, g = 0, b = 0, n = 0;
  const auto* px = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t* p = px + y * rgba->pitch + x * 4;
      // The mask gets one entry per pixel, row by row, so equal indexes mean equal positions in
      // sprites of the same size. Pixels at half opacity or less count as outside and do not tint
      // the mean colour, which keeps soft edges out of both measures.
      look.mask.push_back(p[3] > 128);
      if (p[3] > 128) r += p[0], g += p[1], b += p[2], ++n;
    }
  SDL_FreeSurface(rgba);
  if (n > 0) {
    r /= n, g /= n, b /= n;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), c = mx - mn;
    double h = 0;
    // Standard hue in sixths of a circle, chosen by the largest channel. Adding 6 before fmod
    // keeps reds that lean to blue positive: a mean of (200, 50, 100) gives -50/150 + 6 = 5.67,
    // which is 340 degrees. A grey mean has c = 0 and keeps hue 0.
    if (c > 0) h = mx == r ? std::fmod((g - b) / c + 6, 6) : mx == g ? (b - r) / c + 2 : (r - g) / c + 4;
    look.hue = static_cast<float>(h * 60);
  }
  return look;
}
}  // namespace

// Colour-blind players tell the plain blocks apart by outline as well as hue.
TEST(Assets, PlainBlocksDifferInHueAndInShape) {
  const char* kNames[] = {"RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE"};
  std::vector<Look> looks;
  for (const char* c : kNames) looks.push_back(LookOf(kSprites / "Blocks" / (std::string("NORMAL_") + c + ".svg")));
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j) {
      // The pixel loop below indexes both masks with the same k, so differing sizes must stop the
      // test first.
      ASSERT_EQ(looks[i].mask.size(), looks[j].mask.size());
      float dh = std::fabs(looks[i].hue - looks[j].hue);
      // Hue is a circle, so the shorter way round counts: 350 and 15 degrees differ by 335
      // directly but by 25 across zero.
      dh = std::min(dh, 360 - dh);
      EXPECT_GT(dh, 20) << kNames[i] << " vs " << kNames[j];
      int both = 0, either = 0;
      for (size_t k = 0; k < looks[i].mask.size(); ++k) {
        both += looks[i].mask[k] && looks[j].mask[k];
        either += looks[i].mask[k] || looks[j].mask[k];
      }
      // Shared pixels divided by pixels covered by either shape. Two outlines of 100 pixels
      // sharing 80 give 80/120 = 0.67 and pass; sharing 90 gives 90/110 = 0.82 and fails.
      EXPECT_LT(static_cast<double>(both) / either, 0.8) << kNames[i] << " vs " << kNames[j] << " share an outline";
    }
}

TEST(Assets, EveryPromisedClipIsAPlayableWav) {
  // Gathers the three catalogue lists so that effects and music face the same format checks.
  std::vector<std::string_view> all;
  for (auto n : sound_catalog::kNamedClips) all.push_back(n);
  for (auto n : sound_catalog::kComponentClips) all.push_back(n);
  for (auto n : sound_catalog::kMusic) all.push_back(n);
  for (auto n : all) {
    const fs::path file = kSounds / (std::string(n) + ".wav");
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buf, &len)) {
      ADD_FAILURE() << n << ": " << SDL_GetError();
      continue;
    }
    EXPECT_EQ(spec.format, AUDIO_S16LSB) << n;
    EXPECT_EQ(spec.channels, 1) << n;
    EXPECT_EQ(spec.freq, sound_catalog::kSampleRate) << n;
    // The length is in bytes, so at two bytes per mono sample the clip must hold more than 100
    // samples.
    EXPECT_GT(len, 200u) << n;
    bool loud = false;
    // Joins two little-endian bytes into one signed sample and stops at the first with an
    // amplitude above 1000. The i + 1 bound keeps an odd last byte from being read as half a
    // sample.
    for (Uint32 i = 0; i + 1 < len && !loud; i += 2) loud = std::abs(static_cast<int16_t>(buf[i] | buf[i + 1] << 8)) > 1000;
    EXPECT_TRUE(loud) << n << " is silent";
    SDL_FreeWAV(buf);
  }
}

// Judges duration from file size alone: a 44-byte header plus two bytes per mono sample. Music
// must exceed four seconds and named clips must stay under two; the component clips are not
// measured here.
TEST(Assets, MusicIsLongEnoughToLoopAndEffectsAreShort) {
  for (auto n : sound_catalog::kMusic)
    EXPECT_GT(fs::file_size(kSounds / (std::string(n) + ".wav")), 44u + 2u * sound_catalog::kSampleRate * 4) << n;
  for (auto n : sound_catalog::kNamedClips)
    EXPECT_LT(fs::file_size(kSounds / (std::string(n) + ".wav")), 44u + 2u * sound_catalog::kSampleRate * 2) << n;
}
