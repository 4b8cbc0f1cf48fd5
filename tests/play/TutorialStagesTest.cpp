// Every shipped guided tutorial played on its stage's real board: the lit cells hold what the chapter is about,
// each guided swap is a real move that reaches the obstacle where a match can, the specials come out as taught,
// and the tutorial ends. Also the notch strip
// and the red column rocket lifted above the dimmer.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "blocks/BigObject.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/Highlight.h"
#include "board/NotchHighlight.h"
#include "board/TileManager.h"
#include "board/Rail.h"
#include "effects/AnimationManager.h"
#include "core/DataContainer.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "play/GameScene.h"
#include "play/LogicManager.h"
#include "play/PopupManager.h"
#include "play/StageManager.h"
#include "play/TutorialController.h"

using engine::Vector2Int;

namespace {
// What a tutorial stage teaches, as its board must show it.
struct Lesson {
  int stage;
  std::optional<EID> lit;    // the kind standing on the first lit cell (the obstacle the chapter is about)
  std::optional<EID> made;   // the special the first guided swap makes (it may fall before the board rests)
  bool dropsSideways = false;  // the board's pieces fall another way than down
  bool reached = false;        // the first guided match hits what stands on the first lit cell
};

constexpr bool kHit = true;  // for `reached`
const Lesson kLessons[] = {
    {1, {}, {}}, {2, {}, EID::VERTICAL}, {3, {}, EID::RHOMBUS}, {4, {}, EID::X}, {5, {}, EID::COLOR_BOMB},
    {6, {}, {}},
    {12, EID::BOX_COLOR, {}}, {13, EID::DROP_RELIC1, {}}, {14, EID::GOLD, {}}, {15, EID::ICE, {}},
    {23, EID::BANDAGE, {}, false, kHit}, {24, EID::CHAMELEON, {}}, {25, EID::TIMEBOMB_ICE, {}, false, kHit},
    {26, EID::TIMEBOMB_LAVA, {}, false, kHit}, {27, EID::LAVA, {}, false, kHit}, {28, EID::CREATOR_LAVA, {}},
    {29, EID::SHIELD, {}, false, kHit}, {30, EID::METAL_BOX, {}},  // only blasts break it
    {31, EID::GIFTBOX, {}, false, kHit}, {32, EID::RELIC_IN_INVISIBLE_BOX, {}, false, kHit},
    {33, EID::INVISIBLE_BOX, {}, false, kHit}, {34, EID::TURN_BOX, {}, false, kHit},
    {35, EID::FIZZ, {}, false, kHit}, {36, EID::DOUBLE, {}, false, kHit}, {37, EID::CLAM, {}, false, kHit},
    {38, EID::ACTINIARIA, {}}, {39, EID::CONNECTION, {}, false, kHit}, {40, EID::CREATOR_BOMB, {}, false, kHit},
    {41, EID::BIG_SIDE, {}, false, kHit}, {42, EID::BIG_SIDE_COLOR, {}}, {43, EID::BIG_SIDE_DIRECTION, {}},
    {44, EID::TABLET, {}, false, kHit}, {45, EID::GEAR, {}}, {46, EID::RAIL, {}}, {47, EID::BARRICADE, {}},
    {48, EID::NONE, {}}, {49, EID::TUNNEL_ENTRANCE, {}}, {50, EID::SPECIAL_TILE, {}},
    {51, {}, {}, true}, {52, {}, {}, true}, {53, {}, {}, true}, {54, EID::DROP_RELIC3, {}, false, kHit},
};

// Whether the cell shows the kind: a piece on it, a big object whose corner it is, a wall, a tunnel, a ladder
// (NONE stands for the ladder cell) or a special-piece spawn cell.
bool Shows(TileManager& tm, Vector2Int at, EID kind) {
  GameTile* tile = tm.GetTileOrNull(at);
  if (kind == EID::NONE) return tile && tile->TileKind() == ETileKind::LADDER;
  if (kind == EID::BARRICADE) return tm.barricadesHorizontalObjs.count(at) || tm.barricadesVerticalObjs.count(at);
  if (kind == EID::TUNNEL_ENTRANCE) return tile && tile->ExitTile();
  if (kind == EID::RAIL) {
    for (auto& r : tm.rails)
      if (r && r->RailProperty().matrix == at) return true;
    return false;
  }
  if (kind == EID::SPECIAL_TILE) return tile && tile->IsSpecialTile;
  for (auto& [big, cells] : tm.bigObjectDictionary)
    if (big && big->ID == kind && big->LeftTopPosition() == at) return true;
  if (!tile) return false;
  for (auto& b : tile->blocks)
    if (b && b->ID() == kind) return true;
  return false;
}

// What stands on a cell, with its hit points: changes when the cell takes a hit.
std::string Look(TileManager& tm, Vector2Int at) {
  std::string out;
  if (GameTile* t = tm.GetTileOrNull(at))
    for (auto& b : t->blocks)
      if (b) out += std::to_string(static_cast<int>(b->ID())) + ":" + std::to_string(b->HP()) + " ";
  for (auto& [big, cells] : tm.bigObjectDictionary)
    if (big && big->LeftTopPosition() == at) out += "big:" + std::to_string(big->hp) + " " + std::to_string(big->isDamagedOnce);
  return out;
}

// Pieces of a kind on the board.
int Count(TileManager& tm, EID kind) {
  int n = 0;
  for (auto& [m, ref] : tm.tileDictionary)
    if (GameTile* t = ref.get(); t && t->NormalBlock() && t->NormalBlock()->ID() == kind) ++n;
  return n;
}

class TutorialStages : public ::testing::TestWithParam<Lesson> {
 protected:
  void SetUp() override {
    engine::App::Reset();
    engine::Log::SetEcho(false);
    engine::Screen::SetSize(540, 960);
    RegisterGameScene();
  }
  void TearDown() override {
    engine::App::Reset();
    StageManager::StageNumber = 0;
  }
  static bool AtRest() {
    LogicManager* lm = LogicManager::GetInstance();
    BlockManager* bm = BlockManager::GetInstance();
    TileManager* tm = TileManager::GetInstance();
    return lm && lm->GetStateName() == "WAITUSERINPUT" && bm && bm->IsSwapAble && bm->SwapOkay() && tm &&
           !tm->ShuffleOn && bm->SwapCount() == 0 && !bm->IsSwapEnd();
  }
  static bool RunToRest(int maxFrames = 64 * 30) {
    for (int f = 0; f < maxFrames; ++f) {
      engine::App::RunFrame();
      if (AtRest()) return true;
    }
    return false;
  }
  static void Load(int stage) {
    StageManager::StageNumber = stage;
    engine::SceneManager::LoadSceneImmediate(kGameScene);
  }
};
}  // namespace

TEST_P(TutorialStages, TheGuidedMovesAreRealAndTheTutorialEnds) {
  const Lesson& lesson = GetParam();
  Load(lesson.stage);
  ASSERT_TRUE(RunToRest()) << "the board never came to rest";
  StageManager& sm = *StageManager::GetInstance();
  TileManager& tm = *TileManager::GetInstance();
  TutorialController* tc = sm.tutorialController.get();
  ASSERT_TRUE(tc);
  ASSERT_NE(DataContainer::GetInstance()->GetTutorialNumber(lesson.stage), -1) << "the stage is not in the index";
  ASSERT_FALSE(tc->chapters.empty()) << "its chapter file is missing";
  sm.TutorialStart();
  ASSERT_TRUE(sm.IsTutorialActive());

  const std::vector<TutorialChapter> chapters = tc->chapters;
  for (size_t i = 0; i < chapters.size(); ++i) {
    SCOPED_TRACE("chapter " + std::to_string(i + 1));
    const TutorialChapter& c = chapters[i];
    ASSERT_EQ(tc->cNumber, static_cast<int>(i));
    for (Vector2Int lit : c.highlightPosition) EXPECT_TRUE(tm.GetTileOrNull(lit)) << lit.x << "," << lit.y << " is no cell";
    if (i == 0 && lesson.lit) {
      ASSERT_FALSE(c.highlightPosition.empty());
      EXPECT_TRUE(Shows(tm, c.highlightPosition[0], *lesson.lit))
          << "nothing of the kind on " << c.highlightPosition[0].x << "," << c.highlightPosition[0].y;
    }
    if (c.condition == ETutorialCondition::TOUCH) {
      engine::App::RunFrames(40);  // past the touch delay of the chapter before
      sm.TutorialConditionClear(ETutorialCondition::TOUCH);
      continue;
    }
    ASSERT_EQ(c.condition, ETutorialCondition::SWAP);
    GameTile* from = tm.GetTileOrNull(c.swapPosition);
    ASSERT_TRUE(from);
    GameTile* to = from->GetConnectTileOrNull(c.swapDirection);
    ASSERT_TRUE(to) << "the swap leaves the board";
    ASSERT_TRUE(from->NormalBlock() && to->NormalBlock()) << "a guided cell holds no piece";
    EXPECT_TRUE(sm.IsSwapAbleInTuto(c.swapPosition, c.swapDirection));
    for (EDirection other : {EDirection::UP, EDirection::LEFT, EDirection::RIGHT, EDirection::DOWN})
      if (other != c.swapDirection) {
        EXPECT_FALSE(sm.IsSwapAbleInTuto(c.swapPosition, other));
      }
    const int moves = sm.PreMoveCount;
    const int made = lesson.made ? Count(tm, *lesson.made) : 0;
    const std::string before = i == 0 && lesson.lit ? Look(tm, c.highlightPosition[0]) : "";
    from->Swap(c.swapDirection);
    engine::App::RunFrames(8);
    ASSERT_TRUE(RunToRest()) << "the move never came to rest: " << LogicManager::GetInstance()->GetStateName().value_or("none")
                             << " swapable " << BlockManager::GetInstance()->IsSwapAble << " okay "
                             << BlockManager::GetInstance()->SwapOkay() << " anim " << static_cast<int>(AnimationManager::AnimCount)
                             << " moving " << BlockManager::GetInstance()->IsMovingEnd() << " popups "
                             << PopupManager::Find()->gameObject().children().size()
                             << (PopupManager::Find()->gameObject().children().empty() ? std::string()
                                 : PopupManager::Find()->gameObject().children().back()->name());
    EXPECT_EQ(sm.PreMoveCount, moves - 1) << "the guided swap made no match";
    if (i == 0 && lesson.reached) {
      EXPECT_NE(Look(tm, c.highlightPosition[0]), before) << "the match did not reach it";
    }
    if (i == 0 && lesson.made) {
      EXPECT_EQ(Count(tm, *lesson.made), made + 1) << "the shape made another piece";
    }
  }
  EXPECT_FALSE(sm.IsTutorialActive()) << "the tutorial did not end after its last chapter";
  if (lesson.dropsSideways) {
    bool sideways = false;
    for (auto& [m, ref] : tm.tileDictionary)
      if (GameTile* t = ref.get(); t && t->DropDirection() != EDirection::DOWN) sideways = true;
    EXPECT_TRUE(sideways);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, TutorialStages, ::testing::ValuesIn(kLessons),
                         [](const ::testing::TestParamInfo<Lesson>& info) { return "Stage" + std::to_string(info.param.stage); });

// Every stage the index names is one of the lessons above, so no shipped chapter goes unplayed.
TEST(TutorialIndex, EveryShippedTutorialIsPlayedAbove) {
  engine::App::Reset();
  engine::Log::SetEcho(false);
  auto& data = engine::CreateObject("Data").AddComponent<DataContainer>();
  data.InitData();
  std::map<int, bool> played;
  for (const Lesson& l : kLessons) played[l.stage] = true;
  for (int stage = 1; stage <= 100; ++stage)
    if (data.GetTutorialNumber(stage) != -1) {
      EXPECT_TRUE(played.count(stage)) << "stage " << stage;
      EXPECT_TRUE(data.GetTutorialDataListOrNull(stage)) << "stage " << stage << " has no chapters";
    }
  engine::App::Reset();
}

TEST_F(TutorialStages, TheNotchStripDarkensWithAPopupAndWithTheTutorial) {
  engine::Screen::SetSafeArea(engine::Rect{0, 0, 540, 900});
  Load(1);
  ASSERT_TRUE(RunToRest());
  PopupManager* host = PopupManager::Find();
  ASSERT_TRUE(host);
  ASSERT_EQ(host->notchHighlights.size(), 1u);
  NotchHighlight* notch = host->notchHighlights[0].get();
  ASSERT_TRUE(notch && notch->image);
  auto alpha = [&] { return notch->image->color().a; };
  engine::App::RunFrame();
  EXPECT_FLOAT_EQ(alpha(), 0);
  host->SetNotchHighlight(true);
  engine::App::RunFrame();
  EXPECT_NEAR(alpha(), 191.f / 255.f, 1e-4);
  host->SetNotchHighlight(false);
  host->SetNotchHighlight(false);  // never below nothing open
  engine::App::RunFrame();
  EXPECT_FLOAT_EQ(alpha(), 0);
  StageManager::GetInstance()->TutorialStart();
  engine::App::RunFrame();
  EXPECT_NEAR(alpha(), 191.f / 255.f, 1e-4);
  StageManager::GetInstance()->TutorialEnd();
  engine::App::RunFrame();
  EXPECT_FLOAT_EQ(alpha(), 0);
  engine::Screen::SetSafeArea(engine::Rect{0, 0, 540, 960});
}

// Stage 2's second chapter fires its red column rocket while the board is dimmed: the rocket flies above the
// dimmer. Its stage is dealt whole, so the second guided move stands whatever the first move's refill brings.
TEST_F(TutorialStages, TheRedColumnRocketOfTheTutorialFliesAboveTheDimmer) {
  for (uint64_t seed : {1u, 7u, 20261227u, 99u, 12345u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine::App::Reset();
    RegisterGameScene();
    Load(2);
    engine::Random::Game() = engine::RandomStream(seed);
    ASSERT_TRUE(RunToRest());
    StageManager& sm = *StageManager::GetInstance();
    TileManager& tm = *TileManager::GetInstance();
    sm.TutorialStart();
    TutorialController& tc = *sm.tutorialController;
    ASSERT_GE(tc.chapters.size(), 2u);
    tm.GetTileOrNull(tc.chapters[0].swapPosition)->Swap(tc.chapters[0].swapDirection);
    engine::App::RunFrames(8);
    ASSERT_TRUE(RunToRest());
    ASSERT_EQ(tc.cNumber, 1);
    GameTile* rocketCell = tm.GetTileOrNull(tc.chapters[1].swapPosition);
    ASSERT_TRUE(rocketCell && rocketCell->NormalBlock());
    EXPECT_EQ(rocketCell->NormalBlock()->ID(), EID::VERTICAL);
    rocketCell->Swap(tc.chapters[1].swapDirection);
    engine::GameObject* rocket = nullptr;
    for (int f = 0; f < 120 && !rocket; ++f) {
      engine::App::RunFrame();
      if (engine::GameObject* r = engine::GameObject::Find("RocketH0"); r && r->activeInHierarchy()) rocket = r;
    }
    ASSERT_TRUE(rocket) << "no red rocket flew";
    Highlight* h = rocket->GetComponent<Highlight>();
    ASSERT_TRUE(h);
    ASSERT_FALSE(h->targetRenderers.empty());
    EXPECT_GE(h->targetRenderers[0]->sortingOrder(), 1000);
    EXPECT_EQ(h->targetRenderers[0]->maskInteraction(), engine::SpriteMaskInteraction::None);
    // The blast and its cascades may finish the stage's missions at once; otherwise the tutorial is over.
    bool cleared = false;
    for (int f = 0; f < 64 * 30 && !AtRest() && !cleared; ++f) {
      engine::App::RunFrame();
      cleared = sm.IsStageClear();
    }
    if (cleared) continue;
    ASSERT_TRUE(AtRest());
    EXPECT_FALSE(sm.IsTutorialActive());
  }
}
