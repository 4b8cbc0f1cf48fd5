/*
 * Checks how StageManager loads a stage record and how StageInfo draws blocks from its weighted
 * mix. The fixture writes two map records to a temporary resource folder, loads them through
 * DataContainer and leaves GameStart to the tests, because the stage number and editor mode must
 * be set first. The StageInfo tests need no fixture: they build mixes by hand and pass in their
 * own RandomStream. Two of them compare the real draws with a slower reference, running twin
 * streams from one seed and comparing results and stream states after each draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "core/DataContainer.h"
#include "core/EBlockKind.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/Paths.h"
#include "play/StageManager.h"
#include <filesystem>

#include "support/TempDir.h"

namespace {

using testsupport::TempDir;
void Put(const TempDir& d, const std::string& rel, const std::string& text) { testsupport::WriteFile(d / rel, text); }

class StageManagerTest : public ::testing::Test {
 protected:
  // The order matters: the resource folder must point at the temporary one and both records must
  // be on disk before InitData loads the map data.
  void SetUp() override {
    engine::App::Reset();
    engine::Paths::SetResDir(res.path());
    StageMapData m;
    m.moveCount = 25;
    m.mapSize = 11;
    m.multimapOrder = {0};
    m.tiles.assign(81, 30);
    // The weights sum to 75 (30 + 30 + 10 + 5), the divisor behind the shares expected in the draw
    // test. GREEN appears only on the GLASS_COLOR entry, so it must not become a stage colour.
    m.basicBlocks = {BasicBlockCode::Encode(30, EID::NORMAL, EColor::RED), BasicBlockCode::Encode(30, EID::NORMAL, EColor::BLUE),
                     BasicBlockCode::Encode(10, EID::GLASS_COLOR, EColor::GREEN),
                     BasicBlockCode::Encode(5, EID::BOX, EColor::NONE)};
    m.missions = {-1, MissionCode::Encode(25, EID::NORMAL, EColor::PURPLE), -1, MissionCode::Encode(8, EID::ICE, EColor::NONE)};
    Put(res, "MapData/Base_Mapdata.json", engine::WriteRecord(m));
    // The same record is saved again with only the move count changed, so PreMoveCount alone tells
    // which map was read: 7 for stage 3, 25 for the base map.
    m.moveCount = 7;
    Put(res, "MapData/0003.json", engine::WriteRecord(m));
    data = &engine::CreateObject("DataContainer").AddComponent<DataContainer>();
    data->InitData();
    stage = &engine::CreateObject("StageManager").AddComponent<StageManager>();
  }
  // The resource folder and StageNumber are global and would leak into later tests, so both are
  // put back here. The data and stage pointers must not be used after App::Reset.
  void TearDown() override {
    engine::App::Reset();
    engine::Paths::SetResDir(LUMORIA_RES_DIR);
    StageManager::StageNumber = 0;
  }

  testsupport::TempDir res;
  DataContainer* data = nullptr;
  StageManager* stage = nullptr;
};

}  // namespace

TEST_F(StageManagerTest, GameStartReadsMovesMixAndMissions) {
  StageManager::StageNumber = 3;
  stage->GameStart();
  EXPECT_EQ(stage->PreMoveCount, 7);
  // The thresholds scale with the moves: 7 * 200 = 1400 for the first star and 7 * 800 = 5600 for
  // the full score.
  EXPECT_EQ(stage->star1Score, 1400);
  EXPECT_EQ(stage->maxScore, 5600);
  ASSERT_EQ(stage->stageInfo.GetBlocks().size(), 4u);
  EXPECT_EQ(stage->stageInfo.GetBlocks()[2].info.ID, EID::GLASS_COLOR);
  EXPECT_EQ(stage->stageInfo.GetBlocks()[2].weight, 10.0f);
  // Only NORMAL entries supply stage colours, so RED and BLUE count and the glass entry's GREEN
  // does not.
  EXPECT_EQ(stage->GetBlockColorCount(), 2);

  // Empty mission slots are skipped.
  auto& missions = stage->GetMissions();
  ASSERT_EQ(missions.size(), 2u);
  EXPECT_EQ(missions[0].ID, EID::NORMAL);
  EXPECT_EQ(missions[0].color, EColor::PURPLE);
  EXPECT_EQ(missions[0].count, 25);
  EXPECT_EQ(missions[1].ID, EID::ICE);
  EXPECT_EQ(stage->uiMissionCounts, (std::vector<int>{25, 8}));

  // The editor's test play reads the test map; a stage without a file the base map.
  stage->SetEditorMode(true);
  // StageNumber is still 3 here, so reading 25 instead of 7 shows that editor mode overrides the
  // stage's own file.
  stage->GameStart();
  EXPECT_EQ(stage->PreMoveCount, 25);
  stage->SetEditorMode(false);
  StageManager::StageNumber = 40;
  stage->GameStart();
  EXPECT_EQ(stage->PreMoveCount, 25);
}

// A later start without any record (no base map either) does not keep the previous stage's moves or thresholds.
TEST_F(StageManagerTest, StartWithoutARecordKeepsNothingOfTheLastStage) {
  StageManager::StageNumber = 3;
  stage->GameStart();
  ASSERT_EQ(stage->star3Score, 4200);
  data->Clear();
  // Without these two resets a start could still fall back to the base or test map, as stage 40
  // does in the test above.
  data->_baseMapdata = nullptr;
  data->_editMapdata = nullptr;
  stage->GameStart();
  EXPECT_EQ(stage->PreMoveCount, 0);
  EXPECT_EQ(stage->maxScore, 0);
  EXPECT_EQ(stage->star1Score, 0);
  EXPECT_EQ(stage->star3Score, 0);
  EXPECT_EQ(stage->maxScoreCache, 0.0f);
  EXPECT_TRUE(stage->stageInfo.GetBlocks().empty());
  EXPECT_TRUE(stage->GetMissions().empty());
  EXPECT_TRUE(stage->uiMissionCounts.empty());
  EXPECT_FALSE(stage->GetBlockInfo());
}

// Both maps hold the same mix, so the result does not depend on which one is read.
TEST_F(StageManagerTest, DrawsFollowTheWeightsAndTheStagesColours) {
  stage->GameStart();
  // A fixed seed makes the shares repeatable. Over 10000 draws a share of 0.8 has a standard
  // deviation of about 0.004, well inside the 0.02 tolerance.
  engine::Random::SeedAll(12345);
  std::map<EID, int> kinds;
  std::map<EColor, int> normalColors;
  const int n = 10000;
  for (int i = 0; i < n; ++i) {
    auto b = stage->GetBlockInfo();
    ASSERT_TRUE(b);
    ++kinds[b->ID];
    EXPECT_EQ(b->HP, 1);
    EXPECT_EQ(b->ETC, 0);
    if (b->ID == EID::NORMAL || b->ID == EID::GLASS_COLOR) {
      EXPECT_TRUE(b->color == EColor::RED || b->color == EColor::BLUE) << static_cast<int>(b->color);
    }
    if (b->ID == EID::BOX) {
      EXPECT_EQ(b->color, EColor::NONE);
    }
    if (b->ID == EID::NORMAL) ++normalColors[b->color];
  }
  auto share = [&](EID id) { return kinds[id] / static_cast<double>(n); };
  EXPECT_NEAR(share(EID::NORMAL), 60.0 / 75, 0.02);
  EXPECT_NEAR(share(EID::GLASS_COLOR), 10.0 / 75, 0.02);
  EXPECT_NEAR(share(EID::BOX), 5.0 / 75, 0.02);
  // The colour of a plain block is even among the stage's colours, whatever the entries weigh.
  EXPECT_NEAR(normalColors[EColor::RED] / static_cast<double>(kinds[EID::NORMAL]), 0.5, 0.02);
}

TEST(StageInfo, EdgesOfTheMix) {
  engine::RandomStream random(7, 1);
  StageInfo info;
  EXPECT_FALSE(info.GetRandomBlock(random));  // empty mix: nothing to make
  info.AddBasicBlock(BlockInfo(EID::NORMAL, EColor::RED, 1, 0), 0);
  EXPECT_FALSE(info.GetRandomBlock(random));  // weighs nothing

  // No plain entry: no stage colours, so a recoloured kind keeps its own colour.
  StageInfo glassOnly;
  glassOnly.AddBasicBlock(BlockInfo(EID::GLASS_COLOR, EColor::YELLOW, 1, 0), 10);
  glassOnly.AddBasicBlock(BlockInfo(EID::BOX, EColor::NONE, 1, 0), 0);  // never drawn
  for (int i = 0; i < 200; ++i) {
    auto b = glassOnly.GetRandomBlock(random);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->ID, EID::GLASS_COLOR);
    EXPECT_EQ(b->color, EColor::YELLOW);
  }

  struct Case { int moves, turns; };
  // Below 10 moves the expected turns are moves + 2. From 10 up they fit 11 plus a tenth of the
  // moves, rounded: 25 gives 11 + 3 = 14, the same as 30.
  for (Case c : {Case{5, 7}, Case{7, 9}, Case{9, 11}, Case{10, 12}, Case{20, 13}, Case{25, 14}, Case{30, 14},
                 Case{40, 15}, Case{50, 16}, Case{60, 17}})
    EXPECT_EQ(StageInfo::TimeBombTurns(c.moves), c.turns) << c.moves;

  StageInfo bombs;
  bombs.moveCount = 7;
  bombs.AddBasicBlock(BlockInfo(EID::NORMAL, EColor::GREEN, 1, 0), 1);
  // The 1000 to 1 weight makes a bomb all but certain within 50 draws, and sawBomb keeps the loop
  // from passing without having checked one. With 7 moves the bomb's ETC is 9, and it takes GREEN,
  // the only stage colour.
  bombs.AddBasicBlock(BlockInfo(EID::TIMEBOMB_LAVA, EColor::NONE, 1, 0), 1000);
  bool sawBomb = false;
  for (int i = 0; i < 50; ++i) {
    auto b = bombs.GetRandomBlock(random);
    if (b->ID != EID::TIMEBOMB_LAVA) continue;
    sawBomb = true;
    EXPECT_EQ(b->ETC, 9);
    EXPECT_EQ(b->color, EColor::GREEN);
  }
  EXPECT_TRUE(sawBomb);
}

namespace {
// The draw as first written: a list of the distinct plain colours, and the plain-only draw over a copy of the mix.
std::vector<EColor> ListColours(const StageInfo& s) {
  std::vector<EColor> colours;
  for (const auto& e : s.basicBlocks)
    if (e.info.ID == EID::NORMAL && std::find(colours.begin(), colours.end(), e.info.color) == colours.end())
      colours.push_back(e.info.color);
  return colours;
}
std::optional<BlockInfo> ListDraw(const StageInfo& s, engine::RandomStream& random) {
  float sum = 0;
  for (const auto& e : s.basicBlocks) sum += std::max(e.weight, 0.0f);
  // Returns before touching the stream, so a draw from an empty or weightless mix must leave the
  // random state unchanged.
  if (sum <= 0) return std::nullopt;
  const float r = random.Range(0.0f, sum);
  const BasicBlockEntry* pick = nullptr;
  float running = 0;
  for (const auto& e : s.basicBlocks) {
    if (e.weight <= 0) continue;
    // Set before the comparison, so pick ends on the last weighted entry even if r were to equal
    // the sum. With weights 3, 1, 2 and r = 3.5, the running total 3 is not enough and 4 is, so
    // the second entry wins; r = 3.0 picks it too, as the comparison is strict.
    pick = &e;
    running += e.weight;
    if (running > r) break;
  }
  BlockInfo block = pick->info;
  if (IsRecolouredKind(block.ID)) {
    auto colours = ListColours(s);
    // A second number is taken from the stream only for a recoloured kind with colours to choose
    // from. Each distinct colour is equally likely, however many entries repeat it.
    if (!colours.empty()) block.color = colours[static_cast<size_t>(random.Range(0, static_cast<int>(colours.size())))];
  }
  if (block.ID == EID::TIMEBOMB_ICE || block.ID == EID::TIMEBOMB_LAVA) block.ETC = StageInfo::TimeBombTurns(s.moveCount);
  return block;
}
std::optional<BlockInfo> ListNormalDraw(const StageInfo& s, engine::RandomStream& random) {
  StageInfo normals;
  normals.moveCount = s.moveCount;
  for (const auto& e : s.basicBlocks)
    if (e.info.ID == EID::NORMAL) normals.basicBlocks.push_back(e);
  return ListDraw(normals, random);
}
}  // namespace

// The draws work in place (no colour list, no copy of the mix): every pick, colour and random draw must be the
// very one the list-based draw makes, over mixes with repeated, interleaved and unweighted colours.
TEST(StageInfo, InPlaceDrawsMatchTheListBasedDraws) {
  engine::RandomStream mixes(11, 3);
  // NORMAL fills three of the eight places so that mixes often repeat colours or interleave them
  // with other kinds.
  const EID kinds[] = {EID::NORMAL, EID::NORMAL, EID::NORMAL, EID::GLASS_COLOR, EID::BOX, EID::TIMEBOMB_ICE,
                       EID::HORIZONTAL, EID::GIFTBOX};
  for (int m = 0; m < 60; ++m) {
    StageInfo info;
    info.moveCount = mixes.Range(3, 60);
    // The upper bound is exclusive, so a mix has 0 to 8 entries and the empty mix is covered too.
    const int entries = mixes.Range(0, 9);
    for (int e = 0; e < entries; ++e) {
      const EID id = kinds[mixes.Range(0, 8)];
      const EColor colour = static_cast<EColor>(mixes.Range(0, 7));
      // About one entry in four weighs nothing.
      const float weight = mixes.Range(0, 4) == 0 ? 0.0f : mixes.Range(0.5f, 40.0f);
      info.AddBasicBlock(BlockInfo(id, colour, 1, 0), weight);
    }
    EXPECT_EQ(info.GetColors(), ListColours(info)) << "mix " << m;
    EXPECT_EQ(info.GetColorCount(), static_cast<int>(ListColours(info).size())) << "mix " << m;
    // Twin streams with the same seed: one feeds the real draw, the other the reference.
    engine::RandomStream a(static_cast<uint64_t>(m) + 1, 5), b(static_cast<uint64_t>(m) + 1, 5);
    for (int i = 0; i < 40; ++i) {
      // Plain-only and full draws alternate on the same streams, so one that used too many or too
      // few numbers would upset those after it.
      const bool normalOnly = i % 3 == 0;
      auto got = normalOnly ? info.GetRandomNormalBlock(a) : info.GetRandomBlock(a);
      auto want = normalOnly ? ListNormalDraw(info, b) : ListDraw(info, b);
      ASSERT_EQ(got.has_value(), want.has_value()) << "mix " << m << " draw " << i;
      if (got) {
        EXPECT_EQ(got->ID, want->ID) << "mix " << m << " draw " << i;
        EXPECT_EQ(got->color, want->color) << "mix " << m << " draw " << i;
        EXPECT_EQ(got->ETC, want->ETC) << "mix " << m << " draw " << i;
      }
      // Equal blocks are not enough: the states must match as well. This stops at the first
      // difference, since later draws would only repeat the failure.
      ASSERT_EQ(a.state(), b.state()) << "mix " << m << " draw " << i;
    }
  }
}

// The board's first fill draws over the NORMAL entries alone: the same block, and the same use of the stream,
// as a draw from a mix that holds only those entries (other kinds, weightless and out-of-range colours mixed in).
TEST(StageInfo, TheFirstFillDrawsAsAMixOfTheNormalEntriesAlone) {
  auto normal = [](EColor c) { return BlockInfo(EID::NORMAL, c, 1, 0); };
  struct Entry { BlockInfo info; float weight; };
  // In the first mix the NORMAL weights sum to 6, and BOX's 50 must not count. The second has a
  // negative weight, which counts as 0. The third has 18 distinct colours, 17 of them cast from 40
  // to 56. In the last only BOX weighs anything, so a plain draw must give nothing.
  const std::vector<std::vector<Entry>> mixes = {
      {{normal(EColor::RED), 3}, {BlockInfo(EID::BOX, EColor::NONE, 1, 0), 50}, {normal(EColor::BLUE), 1},
       {normal(EColor::RED), 2}, {BlockInfo(EID::GLASS_COLOR, EColor::YELLOW, 1, 0), 5}, {normal(EColor::GREEN), 0}},
      {{BlockInfo(EID::TIMEBOMB_ICE, EColor::NONE, 1, 0), 9}, {normal(EColor::PURPLE), -4}, {normal(EColor::ORANGE), 0.25f}},
      {{normal(static_cast<EColor>(40)), 1}, {normal(static_cast<EColor>(41)), 1}, {normal(static_cast<EColor>(42)), 1},
       {normal(static_cast<EColor>(43)), 1}, {normal(static_cast<EColor>(44)), 1}, {normal(static_cast<EColor>(45)), 1},
       {normal(static_cast<EColor>(46)), 1}, {normal(static_cast<EColor>(47)), 1}, {normal(static_cast<EColor>(48)), 1},
       {normal(static_cast<EColor>(49)), 1}, {normal(static_cast<EColor>(50)), 1}, {normal(static_cast<EColor>(51)), 1},
       {normal(static_cast<EColor>(52)), 1}, {normal(static_cast<EColor>(53)), 1}, {normal(static_cast<EColor>(54)), 1},
       {normal(static_cast<EColor>(55)), 1}, {normal(static_cast<EColor>(56)), 1}, {normal(EColor::RED), 1}},
      {{BlockInfo(EID::BOX, EColor::NONE, 1, 0), 5}, {normal(EColor::RED), 0}},
  };
  for (size_t m = 0; m < mixes.size(); ++m) {
    StageInfo all, normalsOnly;
    all.moveCount = normalsOnly.moveCount = 20;
    for (const Entry& e : mixes[m]) {
      all.AddBasicBlock(e.info, e.weight);
      if (e.info.ID == EID::NORMAL) normalsOnly.AddBasicBlock(e.info, e.weight);
    }
    engine::RandomStream a(11, 3), b(11, 3);
    for (int i = 0; i < 300; ++i) {
      auto got = all.GetRandomNormalBlock(a);
      std::optional<BlockInfo> want;
      float sum = 0;
      for (const auto& e : normalsOnly.basicBlocks) sum += std::max(e.weight, 0.0f);
      // When no NORMAL entry has weight, want stays empty and b is not advanced, so
      // GetRandomNormalBlock must leave a untouched as well.
      if (sum > 0) want = normalsOnly.GetRandomBlock(b);
      ASSERT_EQ(got.has_value(), want.has_value()) << "mix " << m;
      if (got) {
        EXPECT_EQ(got->ID, want->ID) << "mix " << m << " draw " << i;
        EXPECT_EQ(got->color, want->color) << "mix " << m << " draw " << i;
      }
      ASSERT_EQ(a.state(), b.state()) << "mix " << m << " draw " << i;
    }
  }
}
