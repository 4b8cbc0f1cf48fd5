// The stage scene's effects as a player sees them, from runs of the game binary: the hint after a rest, a
// line bomb's rocket in flight, and long runs of swaps over the shipped stages with every effect found.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/HintInfo.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "core/BasicBlockCode.h"
#include "core/DataContainer.h"
#include "core/ObjectRecord.h"
#include "core/StageMapData.h"
#include "effects/AnimationManager.h"
#include "effects/ParticleManager.h"
#include "engine/backend/sdl/ImageCodec.h"
#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "play/GameScene.h"
#include "play/LogicManager.h"
#include "play/MissionKind.h"
#include "play/StageManager.h"
#include "support/StageText.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::Vector2;

namespace {
constexpr int kWidth = 540, kHeight = 960;

struct GameRun {
  bool ok = false;
  std::string log;
  std::shared_ptr<engine::Image> shot;
};

// The stage scene of the game binary, headless (frames of 1/64 s), with an input script; the screenshot is of
// the last frame.
GameRun RunGame(const testsupport::TempDir& dir, const std::string& args, const std::string& script, bool screenshot) {
  GameRun r;
  std::ofstream(dir / "input.txt") << script;
  std::string png = dir / "shot.png";
  fs::remove(png);
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(LUMORIA_BINARY_DIR) +
                    "/lumoria --headless --scene GameScene --data-dir " + (dir / "data") + " --input-script " +
                    (dir / "input.txt") + " " + args + (screenshot ? " --screenshot " + png : "") + " >" + (dir / "out.txt") + " 2>&1";
  int status = std::system(cmd.c_str());
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::ifstream in(dir / "out.txt");
  std::stringstream text;
  text << in.rdbuf();
  r.log = text.str();
  if (screenshot) r.shot = engine::ImageCodec::Load(png);
  return r;
}

// Where the cells of a stage's first window are drawn, in input-script pixels (from the bottom left), and
// the frame at which the board first rests, found by building the same scene here. A record given is
// served as the fixture stage.
struct Layout {
  std::map<std::pair<int, int>, Vector2> cells;
  int restFrame = -1;
  float cellPixels = 0;
};

Layout MeasureLayout(int stage, const StageMapData* record = nullptr) {
  Layout out;
  engine::App::Reset();
  engine::Screen::SetSize(kWidth, kHeight);
  RegisterGameScene();
  StageManager::StageNumber = stage;
  engine::SceneManager::LoadSceneImmediate(kGameScene);
  if (record) DataContainer::GetInstance()->_mapData.insert_or_assign(stage, std::make_shared<const StageMapData>(*record));
  for (int f = 1; f < 64 * 20; ++f) {
    engine::App::RunFrame();
    LogicManager* lm = LogicManager::GetInstance();
    BlockManager* bm = BlockManager::GetInstance();
    if (lm && lm->GetStateName() == "WAITUSERINPUT" && bm && bm->IsSwapAble) {
      out.restFrame = f;
      break;
    }
  }
  TileManager* tm = TileManager::GetInstance();
  engine::Camera* camera = engine::Camera::main();
  if (tm && camera) {
    engine::Vector2Int lt = tm->preViewMap_leftTopTile_matrix;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x)
        if (GameTile* t = tm->GetTileOrNull(lt.x + x, lt.y + y)) {
          engine::Vector3 p = camera->WorldToScreenPoint(t->transform().position());
          out.cells[{x, y}] = {p.x, p.y};
        }
    engine::Vector3 a = camera->WorldToScreenPoint({0, 0, 0}), b = camera->WorldToScreenPoint({tm->TileSize().x, 0, 0});
    out.cellPixels = std::fabs(b.x - a.x);
  }
  engine::App::Reset();
  StageManager::StageNumber = 0;
  return out;
}

// A drag from a cell's centre half a cell toward a neighbour: the player's swap.
std::string Drag(int frame, Vector2 from, Vector2 by) {
  std::ostringstream s;
  s << frame << " down " << from.x << " " << from.y << "\n"
    << frame + 2 << " move " << from.x + by.x * 0.25f << " " << from.y + by.y * 0.25f << "\n"
    << frame + 4 << " move " << from.x + by.x * 0.5f << " " << from.y + by.y * 0.5f << "\n"
    << frame + 6 << " up\n";
  return s.str();
}

// Pixels of the window [x0, x1) × [y0, y1) (top-down image rows) that `pick` accepts.
template <class Pick>
int Count(const engine::Image& img, int x0, int y0, int x1, int y1, Pick pick) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (const uint8_t* p = img.pixel(x, y); pick(p[0], p[1], p[2])) ++n;
  return n;
}

bool White(uint8_t r, uint8_t g, uint8_t b) { return r > 245 && g > 245 && b > 245; }

// A missing template or pool copy, or a piece kind the factory could not make. The play popups (combo
// praise, move warning, shuffle) are not all in the stage scene yet; the popup host's line is left out.
bool LogsAMissingTemplate(const std::string& log, std::string* line) {
  std::istringstream in(log);
  std::string l;
  while (std::getline(in, l))
    if (l.find("no pool copy") != std::string::npos || l.find("unknown template") != std::string::npos ||
        (l.find("has no template") != std::string::npos && l.find("PopupManager:") == std::string::npos) ||
        l.find("no piece of that kind") != std::string::npos) {
      *line = l;
      return true;
    }
  return false;
}
}  // namespace

TEST(StageEffectsRun, TheHintShowsAfterThreeSecondsOfRest) {
  Layout layout = MeasureLayout(1);
  ASSERT_GT(layout.restFrame, 0);
  testsupport::TempDir dir;
  // Rest is counted from the first frame of waiting; 2.5 s in nothing shows, 3.4 s in the hint does.
  GameRun before = RunGame(dir, "--stage 1 --frames " + std::to_string(layout.restFrame + 160), "", true);
  GameRun after = RunGame(dir, "--stage 1 --frames " + std::to_string(layout.restFrame + 218), "", true);
  ASSERT_TRUE(before.ok && after.ok) << after.log;
  ASSERT_TRUE(before.shot && after.shot);
  const int top = kHeight - static_cast<int>(layout.cells[{0, 0}].y + layout.cellPixels);
  const int bottom = kHeight - static_cast<int>(layout.cells[{0, 8}].y - layout.cellPixels);
  int whiteBefore = Count(*before.shot, 0, top, kWidth, bottom, White);
  int whiteAfter = Count(*after.shot, 0, top, kWidth, bottom, White);
  // The arrows round the hinted group are white; a handful of them cover a few hundred pixels.
  EXPECT_GT(whiteAfter, whiteBefore + 300) << whiteBefore << " -> " << whiteAfter;
  if (::testing::Test::HasFailure()) std::cerr << after.log;
}

TEST(StageEffectsRun, ALineBombsRocketFliesAcrossItsRow) {
  // A red line bomb under two reds: pushed up, it joins them and goes off along row 3.
  StageMapData record = StageText(PlainRows());
  record.stageNum = 1;   // served in place of the first stage: only shipped numbers are read
  record.moveCount = 20;
  AddObject(record, {4, 4, EID::HORIZONTAL, 0, EColor::RED, 1});
  AddObject(record, {5, 3, EID::NORMAL, 0, EColor::RED, 1});
  AddObject(record, {6, 3, EID::NORMAL, 0, EColor::RED, 1});
  Layout layout = MeasureLayout(1, &record);
  ASSERT_GT(layout.restFrame, 0);
  ASSERT_EQ(layout.cells.size(), 81u);

  testsupport::TempDir dir;
  const fs::path res = fs::path(LUMORIA_TEST_FIXTURES).parent_path().parent_path() / "res";
  fs::copy(res, dir / "res", fs::copy_options::recursive);
  std::ofstream(dir / "res/MapData/0001.json") << engine::WriteRecord(record);

  const int swapAt = layout.restFrame + 10;
  std::string script = Drag(swapAt, layout.cells[{4, 4}], {0, layout.cellPixels});
  // The swap takes 0.2 s and the match is found the frame after; the rocket then flies for 0.5 s.
  const int midFlight = swapAt + 6 + 13 + 8;
  std::string args = "--res " + (dir / "res") + " --stage 1 --frames ";
  GameRun idle = RunGame(dir, args + std::to_string(swapAt), "", true);
  GameRun flying = RunGame(dir, args + std::to_string(midFlight), script, true);
  ASSERT_TRUE(idle.ok && flying.ok) << flying.log;
  ASSERT_TRUE(idle.shot && flying.shot);
  std::string missing;
  EXPECT_FALSE(LogsAMissingTemplate(flying.log, &missing)) << missing;

  // Row 3's band: the two rockets' grey bodies are on their way to its ends.
  const int rowY = kHeight - static_cast<int>(layout.cells[{0, 3}].y);
  const int half = static_cast<int>(layout.cellPixels * 0.3f);
  auto rocketGrey = [](uint8_t r, uint8_t g, uint8_t b) {
    return std::abs(r - g) < 14 && std::abs(g - b) < 20 && r > 120 && r < 235;
  };
  int before = Count(*idle.shot, 0, rowY - half, kWidth, rowY + half, rocketGrey);
  int during = Count(*flying.shot, 0, rowY - half, kWidth, rowY + half, rocketGrey);
  EXPECT_GT(during, before + 200) << before << " -> " << during;
  if (::testing::Test::HasFailure()) {
    fs::copy_file(dir / "shot.png", fs::temp_directory_path() / "lumoria_rocket_run.png", fs::copy_options::overwrite_existing);
    std::ofstream(fs::temp_directory_path() / "lumoria_rocket_run.txt") << script << "\n" << flying.log;
  }
  // The rows away from it are untouched by the blast.
  const int farY = kHeight - static_cast<int>(layout.cells[{0, 7}].y);
  EXPECT_LT(Count(*flying.shot, 0, farY - half, kWidth, farY + half, rocketGrey),
            Count(*idle.shot, 0, farY - half, kWidth, farY + half, rocketGrey) + 200);
}

// Long runs of a player's drags over every shipped stage: every effect the swaps set off finds its template
// and its pool copy. About 46 drags a stage, 1,012 over the 22 stages.
class SwapRun : public ::testing::TestWithParam<int> {};

TEST_P(SwapRun, ASwapRunFindsEveryTemplateItNeeds) {
  constexpr int kDrags = 46;
  constexpr int kSpacing = 70;   // frames between drags: a swap, its pops, the fall and the refill
  const int stage = GetParam();
  Layout layout = MeasureLayout(stage);
  ASSERT_GT(layout.restFrame, 0) << "stage " << stage << " never comes to rest";
  ASSERT_FALSE(layout.cells.empty());
  std::vector<std::pair<int, int>> cells;
  for (const auto& [c, at] : layout.cells) cells.push_back(c);
  std::mt19937 rng(static_cast<unsigned>(stage));
  const std::pair<int, int> kSides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  std::string script;
  int frame = layout.restFrame + 10;
  for (int i = 0; i < kDrags; ++i, frame += kSpacing) {
    auto c = cells[rng() % cells.size()];
    auto [dx, dy] = kSides[rng() % 4];
    // Screen y grows upward, board rows downward.
    script += Drag(frame, layout.cells[c], {dx * layout.cellPixels, -dy * layout.cellPixels});
  }
  testsupport::TempDir dir;
  GameRun run = RunGame(dir, "--stage " + std::to_string(stage) + " --frames " + std::to_string(frame + 64 * 3), script, false);
  ASSERT_TRUE(run.ok) << run.log;
  std::string missing;
  EXPECT_FALSE(LogsAMissingTemplate(run.log, &missing)) << "stage " << stage << ": " << missing;
  if (const char* keep = std::getenv("LUMORIA_KEEP_RUN_LOGS"))
    std::ofstream(std::string(keep) + "/swaprun" + std::to_string(stage) + ".txt") << run.log;
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, SwapRun, ::testing::Range(1, 23));

// The same over the stage scene built here, with a player that mostly makes the hinted move (so specials
// are made and set off) and sometimes any neighbour; its drags go through the input system like the
// mouse's. The stage is kept open so every drag is played: 48 a stage, 1,056 in all.
class SwapBot : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    engine::App::Reset();
    StageManager::StageNumber = 0;
  }
};

TEST_P(SwapBot, HintedSwapsFindEveryTemplateTheyNeed) {
  constexpr int kSwaps = 48;
  constexpr int kRestFrames = 64 * 30;
  const int stage = GetParam();
  engine::Log::SetEcho(false);
  engine::Log::Capture log;
  engine::App::Reset();
  engine::Screen::SetSize(kWidth, kHeight);
  RegisterGameScene();
  StageManager::StageNumber = stage;
  engine::SceneManager::LoadSceneImmediate(kGameScene);
  engine::App::RunFrame();
  StageManager* sm = StageManager::GetInstance();
  BlockManager* bm = BlockManager::GetInstance();
  TileManager* tm = TileManager::GetInstance();
  LogicManager* lm = LogicManager::GetInstance();
  ASSERT_TRUE(sm && bm && tm && lm);
  for (MissionKind& m : sm->GetMissions()) m.count = 1000000;
  sm->PreMoveCount = 1000000;
  engine::Random::Game() = engine::RandomStream(static_cast<uint64_t>(stage) * 7919);
  auto atRest = [&] {
    return lm->GetStateName() == "WAITUSERINPUT" && bm->IsSwapAble && bm->SwapOkay() && !tm->ShuffleOn &&
           bm->SwapCount() == 0 && !bm->IsSwapEnd();
  };
  auto waitForRest = [&] {
    for (int f = 0; f < kRestFrames && !atRest(); ++f) engine::App::RunFrame();
    return atRest();
  };
  auto queue = [](engine::InputEvent::Type type, Vector2 at) {
    engine::InputEvent e;
    e.type = type;
    e.position = at;
    engine::Input::Queue(e);
    engine::App::RunFrame();
  };
  ASSERT_TRUE(waitForRest()) << "stage " << stage << " never comes to rest";
  int swapped = 0;
  for (int i = 0; i < kSwaps; ++i) {
    GameTile* from = nullptr;
    EDirection dir = EDirection::RIGHT;
    if (auto hint = bm->HintCheck(); hint && hint->moveBlock && engine::Random::Range(0, 4) != 0) {
      from = hint->moveBlock->Tile();
      dir = hint->moveBlockDirection;
    } else {
      std::vector<GameTile*> shown;
      for (auto& [m, t] : tm->tileDictionary)
        if (t && tm->IsPreViewTile(t.get()) && t->NormalBlock()) shown.push_back(t.get());
      ASSERT_FALSE(shown.empty());
      from = shown[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(shown.size())))];
      const EDirection dirs[] = {EDirection::UP, EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT};
      dir = dirs[engine::Random::Range(0, 4)];
    }
    ASSERT_NE(from, nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    engine::Vector3 p = camera->WorldToScreenPoint(from->transform().position());
    engine::Vector3 q = camera->WorldToScreenPoint(from->transform().position() + engine::Vector3(tm->TileSize().x, 0, 0));
    const float cell = std::fabs(q.x - p.x);
    Vector2 by{dir == EDirection::RIGHT ? cell : dir == EDirection::LEFT ? -cell : 0,
               dir == EDirection::UP ? cell : dir == EDirection::DOWN ? -cell : 0};
    const int movesBefore = sm->PreMoveCount;
    bool started = false;
    queue(engine::InputEvent::Type::PointerDown, {p.x, p.y});
    for (float k : {0.25f, 0.5f}) {
      queue(engine::InputEvent::Type::PointerMove, {p.x + by.x * k, p.y + by.y * k});
      started = started || bm->SwapCount() > 0;
    }
    queue(engine::InputEvent::Type::PointerUp, {p.x + by.x * 0.5f, p.y + by.y * 0.5f});
    started = started || bm->SwapCount() > 0 || bm->IsSwapEnd() || sm->PreMoveCount != movesBefore;
    if (started) ++swapped;
    ASSERT_TRUE(waitForRest()) << "stage " << stage << ", swap " << i << ": frozen in " << lm->GetStateName().value_or("none");
  }
  // Drags toward a wall or the board's edge are no swap; most are.
  EXPECT_GT(swapped, kSwaps * 2 / 3) << "stage " << stage;
  AnimationManager* am = AnimationManager::GetInstance();
  ParticleManager* pm = ParticleManager::GetInstance();
  std::printf("stage %d: %d of %d drags swapped, %zu board effects, %zu bursts\n", stage, swapped, kSwaps,
              am ? am->shownEffects.size() : 0, pm ? pm->shown.size() : 0);
  for (const std::string& line : log.lines()) {
    std::string missing;
    EXPECT_FALSE(LogsAMissingTemplate(line, &missing)) << "stage " << stage << ": " << missing;
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, SwapBot, ::testing::Range(1, 23));
