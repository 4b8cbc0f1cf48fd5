// Seeded automatic play through the stage scene: a stage's play depends on its seed alone, and a seeded run
// makes the same moves and reaches the same boards as the recorded run (tests/fixtures/replay/record.txt).
// After a deliberate change of the rules, rewrite the record with LUMORIA_UPDATE_REPLAY=1.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/Screen.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "play/GameScene.h"
#include "play/StageManager.h"
#include "support/AutoPlay.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Stages frozen under tests/fixtures/replay, so edits to the shipped stages don't move the record.
const int kStages[] = {7, 14, 18, 22};
constexpr uint64_t kSeed = 20261227;

struct Replay {
  autoplay::Result result;
  std::vector<std::string> boards;  // the board and the move at every rest
};

class AutoPlayReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    fs::copy(LUMORIA_RES_DIR, dir / "res", fs::copy_options::recursive);
    for (const auto& f : fs::directory_iterator(std::string(LUMORIA_TEST_FIXTURES) + "/replay/MapData"))
      fs::copy_file(f.path(), dir / ("res/MapData/" + f.path().filename().string()), fs::copy_options::overwrite_existing);
    engine::Paths::SetResDir(dir / "res");
    engine::Screen::SetSize(540, 960);
    RegisterGameScene();
  }
  void TearDown() override {
    engine::App::Reset();
    engine::Paths::SetResDir(LUMORIA_RES_DIR);
    StageManager::StageNumber = 0;
  }
  static Replay Play(int stage) {
    Replay r;
    autoplay::Options o;
    o.onRest = [&](int, const std::string& board) { r.boards.push_back(board); };
    r.result = autoplay::Play(stage, kSeed, o);
    return r;
  }
  static uint64_t Hash(const std::vector<std::string>& boards) {
    uint64_t h = 1469598103934665603ull;
    for (const std::string& b : boards)
      for (unsigned char c : b) h = (h ^ c) * 1099511628211ull;
    return h;
  }
  static std::string Line(int stage, const Replay& r) {
    char text[128];
    std::snprintf(text, sizeof text, "stage %d: %d moves, %d frames, %s, boards %016llx", stage, r.result.moves,
                  r.result.frames, r.result.won ? "won" : r.result.stuck ? "stuck" : "out of moves",
                  static_cast<unsigned long long>(Hash(r.boards)));
    return text;
  }

  testsupport::TempDir dir;
};

// Where two runs of one stage part: the first rest whose board or move differs.
::testing::AssertionResult SamePlay(const Replay& a, const Replay& b) {
  for (size_t i = 0; i < std::max(a.boards.size(), b.boards.size()); ++i) {
    const std::string none = "(the stage had ended)\n";
    const std::string& x = i < a.boards.size() ? a.boards[i] : none;
    const std::string& y = i < b.boards.size() ? b.boards[i] : none;
    if (x != y) return ::testing::AssertionFailure() << "rest " << i << " differs:\n" << x << "---\n" << y;
  }
  if (a.result.frames != b.result.frames)
    return ::testing::AssertionFailure() << "frames " << a.result.frames << " vs " << b.result.frames;
  return ::testing::AssertionSuccess();
}
}  // namespace

// A stage ended mid-turn (here: right at its win, while pieces still fall) must leave nothing behind that the
// next stage's turns read; stage 22 once refilled on a different frame after any other stage.
TEST_F(AutoPlayReplay, AStagePlaysTheSameFirstAndAfterOtherStages) {
  const Replay first = Play(22);
  ASSERT_TRUE(first.result.won && !first.result.stuck);
  Play(7);
  EXPECT_TRUE(SamePlay(first, Play(22))) << "after stage 7";
  EXPECT_TRUE(SamePlay(first, Play(22))) << "after stage 22 itself";
}

// Headless without a screenshot nothing is drawn; the play must not notice.
TEST_F(AutoPlayReplay, AStagePlaysTheSameWhenNothingIsDrawn) {
  const Replay drawn = Play(18);
  std::unique_ptr<engine::Backend> headless = engine::MakeHeadlessBackend();
  ASSERT_TRUE(headless->Open({}));
  ASSERT_FALSE(headless->wantsDrawList());
  engine::Backend::SetCurrent(headless.get());
  const Replay undrawn = Play(18);
  engine::App::Reset();
  engine::Backend::SetCurrent(nullptr);
  EXPECT_TRUE(SamePlay(drawn, undrawn));
}

TEST_F(AutoPlayReplay, ASeededRunMatchesTheRecordMoveForMove) {
  const std::string recordFile = std::string(LUMORIA_TEST_FIXTURES) + "/replay/record.txt";
  std::string now;
  for (int n : kStages) now += Line(n, Play(n)) + "\n";
  if (std::getenv("LUMORIA_UPDATE_REPLAY")) {
    std::ofstream(recordFile) << now;
    GTEST_SKIP() << "record rewritten: " << recordFile;
  }
  std::ifstream in(recordFile);
  ASSERT_TRUE(in) << "no record " << recordFile;
  std::stringstream recorded;
  recorded << in.rdbuf();
  EXPECT_EQ(recorded.str(), now) << "the seeded play changed: moves, boards or timing differ from the record";
}

// Gravity keeps its answers while the board stands still: a drop check that flagged nothing is skipped, and
// each cell's answers are kept. Here each skipped check runs and each kept answer is worked out anyway; a
// skip that would have hidden a fall, or an answer that differs, is logged.
TEST_F(AutoPlayReplay, GravityKeepsNoAnswerPastAChangeOfTheBoard) {
  engine::Log::Capture log;
  TileManager::proveQuietDrop = true;
  TileManager::proveSideWalk = true;
  GameTile::proveDropAnswers = true;
  for (int n : kStages) Play(n);
  TileManager::proveQuietDrop = false;
  TileManager::proveSideWalk = false;
  GameTile::proveDropAnswers = false;
  EXPECT_EQ(log.Count("drop check skipped"), 0);
  EXPECT_EQ(log.Count("kept gravity answer differs"), 0);
  EXPECT_EQ(log.Count("first slide elsewhere"), 0);
  EXPECT_EQ(log.Count("end of drop skipped"), 0);
  EXPECT_EQ(log.Count("kept cells of the straight pass differ"), 0);
}
