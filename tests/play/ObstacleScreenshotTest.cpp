// Every obstacle kind on a small stage of its own, drawn by the game binary before and after the move that
// hits it: its cell must look different afterwards (the next layer, the counter, the part, the rope, the
// tablet under its floor, the gear's arrow).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/EID.h"
#include "engine/backend/sdl/ImageCodec.h"

namespace fs = std::filesystem;
using engine::Image;

namespace {
// The board's window on a 540x960 screen: 9 cells from x 10 and y 245 (from the top), 57.6 px each.
constexpr float kCell = 57.6f, kLeft = 10, kTop = 245;
constexpr int kHitFrame = 200;   // the opening is over and the board waits for the player
// The first mission slot's icon in the display at the top.
constexpr int kIconLeft = 404, kIconTop = 26, kIconSize = 40;

struct Piece {
  int x, y;
  EID id;
  int hp = 1;
  int color = 6;   // NONE
  int etc = 0;
};

struct Fixture {
  const char* name;
  std::vector<Piece> pieces;
  int cx, cy;                // the cell compared before and after
  bool tapCore = false;      // a tap on the gear's core instead of the swap
  double minDifference = 6;  // mean colour change over the cell, 0 to 255
  std::vector<int> missions = {990000};
};

// The plain blocks: no three in a line anywhere; swapping (4,2) down lines up five reds on row 3, so the
// pieces on row 3 and the cells just below and beside it take the pops.
int ColourAt(int x, int y) {
  if ((x == 3 || x == 5) && y == 3) return 0;
  if (x == 4 && y == 2) return 0;
  return (x + 2 * y) % 4;
}

bool HoldsNoPlainBlock(EID id) {
  switch (id) {
    case EID::ICE: case EID::BANDAGE: case EID::JAIL: case EID::INVISIBLE_BOX: case EID::JAM: case EID::GOLD:
    case EID::TABLET_FLOOR: case EID::TABLET: case EID::GEAR: return false;
    default: return true;
  }
}

std::string StageJson(const Fixture& f) {
  std::set<std::pair<int, int>> taken;
  for (const Piece& p : f.pieces) {
    if (!HoldsNoPlainBlock(p.id)) continue;
    int w = p.id == EID::BIG_SIDE || p.id == EID::BIG_SIDE_COLOR || p.id == EID::BIG_SIDE_DIRECTION ? 2 : 1;
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < w; ++j) taken.insert({p.x + i, p.y + j});
  }
  for (const Piece& p : f.pieces)
    if (p.id == EID::GEAR) taken.insert({p.x + 1, p.y + 1});   // the core's cell
  std::vector<int> xy, etcId, colorHp;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      if (!taken.count({x, y})) {
        xy.push_back(x * 100 + y);
        etcId.push_back(0);
        colorHp.push_back(ColourAt(x, y) * 100 + 1);
      }
  for (const Piece& p : f.pieces) {
    xy.push_back(p.x * 100 + p.y);
    etcId.push_back(p.etc * 1000 + static_cast<int>(p.id));
    colorHp.push_back(p.color * 100 + p.hp);
  }
  auto list = [](const std::vector<int>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
    return s + "]";
  };
  std::vector<int> tiles(81, 30);
  for (int x = 0; x < 9; ++x) tiles[x] = 32, tiles[72 + x] = 33;
  return "{\"stageNum\":1,\"moveCount\":30,\"mapSize\":11,\"basicBlocks\":[250000,250001,250002,250003],"
         "\"multimapOrder\":[0],\"tiles\":" + list(tiles) + ",\"missions\":" + list(f.missions) + ",\"object_XY\":" + list(xy) +
         ",\"object_EtcID\":" + list(etcId) + ",\"object_ColorHp\":" + list(colorHp) + "}\n";
}

// Screen point of a cell's centre, from the bottom-left as the input script wants it.
std::string At(int x, int y) {
  int px = static_cast<int>(kLeft + kCell * (x + 0.5f)), py = static_cast<int>(kTop + kCell * (y + 0.5f));
  return std::to_string(px) + " " + std::to_string(960 - py);
}

// Mean difference of the two pictures over a cell less `inset` px at each side, 0 to 255.
double CellDifference(const Image& a, const Image& b, int cx, int cy, int inset = 4) {
  const int x0 = static_cast<int>(kLeft + kCell * cx) + inset, y0 = static_cast<int>(kTop + kCell * cy) + inset;
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y0 + static_cast<int>(kCell) - 2 * inset; ++y)
    for (int x = x0; x < x0 + static_cast<int>(kCell) - 2 * inset; ++x, ++n)
      for (int c = 0; c < 3; ++c) sum += std::abs(int(a.pixel(x, y)[c]) - int(b.pixel(x, y)[c])) / 3.0;
  return n ? sum / n : 0;
}

// How far the pixels of a box stray from the box's mean colour, 0 to 255: a plain or gently shaded
// background stays low, a drawn icon does not.
double Spread(const Image& a, int x0, int y0, int w, int h) {
  double mean[3] = {0, 0, 0}, sum = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      for (int c = 0; c < 3; ++c) mean[c] += a.pixel(x, y)[c];
  for (double& m : mean) m /= w * h;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      for (int c = 0; c < 3; ++c) sum += std::abs(a.pixel(x, y)[c] - mean[c]) / 3.0;
  return sum / (w * h);
}

class ObstacleScreenshot : public ::testing::TestWithParam<Fixture> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("lumoria_obstacle_" + std::to_string(::getpid()) + "_" + GetParam().name);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "res" / "MapData");
    for (const auto& e : fs::directory_iterator(LUMORIA_RES_DIR))
      if (e.path().filename() != "MapData") fs::copy(e.path(), dir_ / "res" / e.path().filename(), fs::copy_options::recursive);
    fs::copy(fs::path(LUMORIA_RES_DIR) / "MapData" / "Base_Mapdata.json", dir_ / "res" / "MapData" / "Base_Mapdata.json");
    std::ofstream(dir_ / "res" / "MapData" / "0001.json") << StageJson(GetParam());
  }
  void TearDown() override {
    // LUMORIA_KEEP_SHOTS keeps the pictures for a look.
    if (!HasFailure() && !std::getenv("LUMORIA_KEEP_SHOTS")) fs::remove_all(dir_);
  }
  std::shared_ptr<Image> Shot(const std::string& tag, int frames, const std::string& script) {
    std::string png = (dir_ / (tag + ".png")).string();
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(LUMORIA_BINARY_DIR) +
                      "/lumoria --headless --res " + (dir_ / "res").string() + " --data-dir " + (dir_ / "data").string() +
                      " --scene GameScene --stage 1 --frames " + std::to_string(frames) + " --screenshot " + png;
    if (!script.empty()) {
      std::ofstream(dir_ / "input.txt") << script;
      cmd += " --input-script " + (dir_ / "input.txt").string();
    }
    cmd += " >" + (dir_ / (tag + ".log")).string() + " 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    return engine::ImageCodec::Load(png);
  }
  fs::path dir_;
};
}  // namespace

TEST_P(ObstacleScreenshot, ItsCellShowsTheNextStateAfterTheHit) {
  const Fixture& f = GetParam();
  std::string script;
  const int t = kHitFrame;
  if (f.tapCore) {
    script = std::to_string(t) + " down " + At(f.cx, f.cy) + "\n" + std::to_string(t + 2) + " up\n";
  } else {
    script = std::to_string(t) + " down " + At(4, 2) + "\n" + std::to_string(t + 2) + " move " + At(4, 3) + "\n" +
             std::to_string(t + 4) + " move " + At(4, 3) + "\n" + std::to_string(t + 6) + " up\n";
  }
  auto before = Shot("before", t, "");
  auto after = Shot("after", t + 160, script);
  ASSERT_TRUE(before && after);
  EXPECT_GT(CellDifference(*before, *after, f.cx, f.cy), f.minDifference) << "no visible change at " << f.cx << "," << f.cy
                                                               << "; pictures in " << dir_;
}

// One fixture per kind: where it stands, the cell to look at.
const Fixture kFixtures[] = {
    {"Box", {{4, 4, EID::BOX, 3}}, 4, 4},
    {"Oak", {{4, 4, EID::OAK, 3}}, 4, 4},
    {"Shield", {{4, 4, EID::SHIELD, 3}}, 4, 4},
    {"MetalBox", {{4, 4, EID::METAL_BOX, 3}}, 4, 4},
    {"ColourBox", {{4, 4, EID::BOX_COLOR, 2, 0}}, 4, 4},
    {"ColourGlass", {{4, 4, EID::GLASS_COLOR, 2, 0}}, 4, 4},
    {"Lava", {{4, 4, EID::LAVA, 1}}, 4, 4},
    {"TurnBox", {{4, 4, EID::TURN_BOX, 1, 0}}, 4, 4},
    {"Fizz", {{4, 4, EID::FIZZ, 2}}, 4, 4},
    {"Double", {{4, 4, EID::DOUBLE, 2}}, 4, 4},
    {"Clam", {{4, 4, EID::CLAM, 2}}, 4, 4},
    {"GiftBox", {{4, 4, EID::GIFTBOX, 1, 1}}, 4, 4},
    {"Chameleon", {{4, 4, EID::CHAMELEON, 1, 1}}, 4, 4},
    {"SeaAnemone", {{4, 4, EID::ACTINIARIA, 1}}, 4, 4},
    {"IceTimeBomb", {{4, 4, EID::TIMEBOMB_ICE, 1, 1, 9}}, 4, 4},
    {"LavaTimeBomb", {{4, 4, EID::TIMEBOMB_LAVA, 1, 1, 9}}, 4, 4},
    {"BombCreator", {{4, 4, EID::CREATOR_BOMB, 2}}, 4, 4},
    {"LavaCreator", {{0, 8, EID::CREATOR_LAVA, 1}, {1, 8, EID::LAVA, 1}}, 0, 7},   // its new lava
    {"RelicPond", {{4, 4, EID::RELIC_IN_INVISIBLE_BOX, 3}}, 4, 4},
    // Covers and floors on row 3: the swap's match pops the pieces under them.
    {"Ice", {{5, 3, EID::ICE, 2}}, 5, 3},
    {"Jail", {{5, 3, EID::JAIL, 1}}, 5, 3},
    {"Bandage", {{5, 3, EID::BANDAGE, 1}}, 5, 3},
    {"InvisibleBox", {{5, 3, EID::INVISIBLE_BOX, 2}}, 5, 3},
    {"Gold", {{5, 3, EID::GOLD, 2}}, 5, 3},
    {"Jam", {{5, 3, EID::JAM, 1}}, 6, 3},
    {"Rope", {{3, 4, EID::CONNECTION, 2, 6, 100 + 2}, {4, 4, EID::CONNECTION, 2, 6, 100 + 2}, {5, 4, EID::CONNECTION, 2, 6, 100 + 2}}, 4, 4},
    {"BigSide", {{4, 4, EID::BIG_SIDE, 1}}, 4, 4},
    {"BigSideColour", {{4, 4, EID::BIG_SIDE_COLOR, 1}}, 4, 4},
    {"BigSideDirection", {{4, 4, EID::BIG_SIDE_DIRECTION, 1}}, 4, 4},
    {"Tablet", {{6, 3, EID::TABLET, 0, 6, 1}, {6, 3, EID::TABLET_FLOOR, 1}, {7, 3, EID::TABLET_FLOOR, 1}}, 6, 3},
    // Only the arrow's head turns round: a small change of the cell.
    {"GearArrow", {{3, 5, EID::GEAR, 1}}, 4, 6, true, 1.0},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ObstacleScreenshot, ::testing::ValuesIn(kFixtures),
                         [](const ::testing::TestParamInfo<Fixture>& i) { return std::string(i.param.name); });

// Moments in the middle of a change: one run stops while it plays and must differ from the cell both before
// the move and once it has settled (a change that happens at once fails this).
class ObstacleMoment : public ObstacleScreenshot {};

TEST_P(ObstacleMoment, ItsCellShowsTheChangeUnderWay) {
  const Fixture& f = GetParam();
  static const std::map<std::string, std::pair<int, double>> kMid = {{"LavaSlide", {262, 15}}, {"ChameleonFade", {265, 15}}};
  const auto [mid, minToEach] = kMid.at(f.name);
  const int t = kHitFrame;
  const std::string swap = std::to_string(t) + " down " + At(4, 2) + "\n" + std::to_string(t + 2) + " move " + At(4, 3) + "\n" +
                           std::to_string(t + 4) + " move " + At(4, 3) + "\n" + std::to_string(t + 6) + " up\n";
  auto before = Shot("before", t, "");
  auto during = Shot("during", mid, swap);
  auto after = Shot("after", t + 160, swap);
  ASSERT_TRUE(before && during && after);
  // The middle of the cell only: blocks still falling past its edges must not count.
  const double fromBefore = CellDifference(*before, *during, f.cx, f.cy, 14),
               toAfter = CellDifference(*during, *after, f.cx, f.cy, 14);
  EXPECT_GT(fromBefore, minToEach) << "the change had not begun; pictures in " << dir_;
  EXPECT_GT(toAfter, minToEach) << "the change was already over; pictures in " << dir_;
}

const Fixture kMoments[] = {
    // Fresh lava oozes in from the corner lava: the jail keeps it from spreading up, so it takes the cell to
    // its right, and at first lies under the lava it came from.
    {"LavaSlide", {{0, 8, EID::LAVA, 1}, {0, 7, EID::JAIL, 1}}, 1, 8},
    // The old colour fades out over the new one.
    {"ChameleonFade", {{4, 4, EID::CHAMELEON, 1, 1}}, 4, 4},
};

INSTANTIATE_TEST_SUITE_P(Changes, ObstacleMoment, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Fixture>& i) { return std::string(i.param.name); });

// The mission slot of the display shows an icon for every kind of big object, not an empty frame.
class MissionIcon : public ObstacleScreenshot {};

TEST_P(MissionIcon, TheMissionSlotShowsTheKindsIcon) {
  auto shot = Shot("start", 20, "");
  ASSERT_TRUE(shot);
  EXPECT_GT(Spread(*shot, kIconLeft, kIconTop, kIconSize, kIconSize), 25) << "an empty mission slot; picture in " << dir_;
}

const Fixture kMissionStages[] = {
    {"BigSide", {{4, 4, EID::BIG_SIDE, 1}}, 4, 4, false, 6, {10160}},
    {"BigSideColour", {{4, 4, EID::BIG_SIDE_COLOR, 1}}, 4, 4, false, 6, {10176}},
    {"BigSideDirection", {{4, 4, EID::BIG_SIDE_DIRECTION, 1}}, 4, 4, false, 6, {10186}},
    {"Tablet", {{6, 3, EID::TABLET, 0, 6, 1}, {6, 3, EID::TABLET_FLOOR, 1}, {7, 3, EID::TABLET_FLOOR, 1}}, 6, 3, false, 6, {10436}},
    // A plain block's icon, the slot every stage had before.
    {"PlainRed", {}, 4, 4, false, 6, {990000}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, MissionIcon, ::testing::ValuesIn(kMissionStages),
                         [](const ::testing::TestParamInfo<Fixture>& i) { return std::string(i.param.name); });
