// The guided tutorial: chapters from the stage's records, the swap rule, the conditions that end a chapter,
// the dimmer, and a tutorial whose chapters are missing.
#include <gtest/gtest.h>

#include <memory>

#include "core/DataContainer.h"
#include "core/PracticeTutorialData.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/StageManager.h"
#include "play/TutorialController.h"

using engine::Color;
using engine::GameObject;

namespace {
// Cells are packed as hundreds for x and the remainder for y, so swapCell 405 means (4, 5), and
// the lit cells use the same code. The hand is asked for on SWAP chapters alone.
PracticeTutorialData Record(ETutorialCondition condition, int swapCell, EDirection direction, std::vector<int> lit = {}) {
  PracticeTutorialData r;
  r.condition = static_cast<int>(condition);
  r.explanation = "null";
  r.isDarkBackground = true;
  r.isShowHand = condition == ETutorialCondition::SWAP;
  r.highlightPosition = std::move(lit);
  r.swapPosition = swapCell;
  r.swapDirection = static_cast<int>(direction);
  return r;
}

// Builds the stage manager, the data container and the controller by hand, without a stage scene.
// Each test first calls Chapters(), then drives the tutorial through StageManager the way a
// running stage would, by reporting conditions.
class Tutorial : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    StageManager::StageNumber = 1;
    GameObject& managers = engine::CreateObject("Managers");
    data = &managers.AddComponent<DataContainer>();
    stage = &managers.AddComponent<StageManager>();
    GameObject& go = engine::CreateObject("TutorialController");
    // The object is switched off before the controller joins it, so the controller starts out on
    // an inactive object.
    go.SetActive(false);
    tutorial = &go.AddComponent<TutorialController>();
    stage->tutorialController = engine::Ref<TutorialController>(tutorial);
    hud = &engine::CreateObject("Boosters");
    // Stands for the display: its activeSelf() shows whether the tutorial has hidden the listed
    // objects or brought them back.
    tutorial->disableObjects.emplace_back(hud);
  }
  void TearDown() override { engine::App::Reset(); }

  // Stage 1 runs tutorial 1 with these chapters; none given leaves the chapter file missing.
  void Chapters(std::vector<PracticeTutorialData> records) {
    // The index entry is written even for an empty list, so the stage then names tutorial 1 while
    // no chapters exist for it.
    data->_tutoData[1] = TutoData{1, 1};
    if (!records.empty()) {
      auto list = std::make_shared<PracticeTutorialDataList>();
      list->pracTutoDatas = std::move(records);
      data->_pracTutoData[1] = list;
    }
    // Init comes last because it turns the records into the controller's chapters; the tests read
    // them straight afterwards, before any TutorialStart.
    stage->Init();
  }

  // Borrowed pointers into objects the engine holds; SetUp makes them anew after each reset.
  DataContainer* data = nullptr;
  StageManager* stage = nullptr;
  TutorialController* tutorial = nullptr;
  GameObject* hud = nullptr;
};
}  // namespace

TEST(TutorialChapterTest, CellsDecodeFromHundreds) {
  // 305 splits into 305 / 100 = 3 and 305 % 100 = 5. A value below 100, such as 4, lies in column
  // 0.
  EXPECT_EQ(TutorialChapter::Cell(305), engine::Vector2Int(3, 5));
  EXPECT_EQ(TutorialChapter::Cell(1207), engine::Vector2Int(12, 7));
  EXPECT_EQ(TutorialChapter::Cell(4), engine::Vector2Int(0, 4));
}

TEST_F(Tutorial, WithoutChaptersItStaysOffAndEverySwapIsAllowed) {
  Chapters({});
  EXPECT_EQ(data->GetTutorialNumber(1), 1);
  EXPECT_FALSE(stage->TutorialCheck());
  stage->TutorialStart();
  EXPECT_FALSE(stage->IsTutorialActive());
  EXPECT_TRUE(stage->IsSwapAbleInTuto({0, 0}, EDirection::RIGHT));
  EXPECT_TRUE(hud->activeSelf());
  // The reports of a running stage do nothing either.
  stage->TutorialConditionClear(ETutorialCondition::SWAP);
  stage->TutorialConditionClear(ETutorialCondition::TOUCH);
  stage->TutorialEnd();
  EXPECT_FALSE(stage->IsTutorialActive());
}

TEST_F(Tutorial, ASwapChapterAcceptsOnlyItsSwapAndEndsOnTheNextRest) {
  // The lit cells decode to (3, 4), (4, 4), (5, 4) and the swap's own cell (4, 5), so index 1
  // below is (4, 4).
  Chapters({Record(ETutorialCondition::SWAP, 405, EDirection::UP, {304, 404, 504, 405}),
            Record(ETutorialCondition::TOUCH, 0, EDirection::NONE)});
  ASSERT_EQ(tutorial->chapters.size(), 2u);
  EXPECT_EQ(tutorial->chapters[0].highlightPosition[1], engine::Vector2Int(4, 4));
  ASSERT_TRUE(stage->TutorialCheck());
  stage->TutorialStart();
  ASSERT_TRUE(stage->IsTutorialActive());
  EXPECT_FALSE(hud->activeSelf()) << "the display's objects hide while a chapter runs";

  // One exact match, then a wrong direction from the right cell, then the right direction from a
  // wrong cell: both parts must agree.
  EXPECT_TRUE(stage->IsSwapAbleInTuto({4, 5}, EDirection::UP));
  EXPECT_FALSE(stage->IsSwapAbleInTuto({4, 5}, EDirection::LEFT));
  EXPECT_FALSE(stage->IsSwapAbleInTuto({3, 5}, EDirection::UP));
  // Touches never end a swap chapter; the board's first rest reports SWAP before any move and is swallowed.
  stage->TutorialConditionClear(ETutorialCondition::TOUCH);
  stage->TutorialConditionClear(ETutorialCondition::SWAP);
  EXPECT_EQ(tutorial->cNumber, 0);
  // The second SWAP report counts as the guided move, taking cNumber from 0 to 1.
  stage->TutorialConditionClear(ETutorialCondition::SWAP);
  EXPECT_EQ(tutorial->cNumber, 1);
  EXPECT_EQ(tutorial->Condition(), ETutorialCondition::TOUCH);
  EXPECT_FALSE(stage->IsSwapAbleInTuto({4, 5}, EDirection::UP)) << "a touch chapter allows no swap";

  // A touch within half a second of the last step is not the next one.
  stage->TutorialConditionClear(ETutorialCondition::TOUCH);
  EXPECT_TRUE(stage->IsTutorialActive());
  // At 64 frames a second, 40 frames are 0.625 s; 32 would only just reach the half second.
  engine::App::RunFrames(40);  // past 0.5 s of fixed steps
  stage->TutorialConditionClear(ETutorialCondition::TOUCH);
  EXPECT_FALSE(stage->IsTutorialActive());
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_TRUE(stage->IsSwapAbleInTuto({0, 0}, EDirection::DOWN));
}

TEST_F(Tutorial, EndingItFromOutsideTurnsEverythingBack) {
  Chapters({Record(ETutorialCondition::SWAP, 101, EDirection::RIGHT)});
  stage->TutorialConditionClear(ETutorialCondition::SWAP);  // the first rest, before the tutorial starts
  stage->TutorialStart();
  ASSERT_TRUE(stage->IsTutorialActive());
  // Ended with its only chapter still unfinished, the tutorial must bring the display back and
  // leave no condition waiting.
  stage->TutorialEnd();
  EXPECT_FALSE(stage->IsTutorialActive());
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(tutorial->Condition(), ETutorialCondition::NONE);
}

TEST_F(Tutorial, TheDimmerTintsTheDisplayAndPutsTheMoveCounterBack) {
  GameObject& dark = engine::CreateObject("Dimmer");
  // The other tests leave the dimmer and its targets unset although their records ask for a dark
  // background, so the controller has to run without them.
  tutorial->darkBackground = engine::Ref<GameObject>(&dark);
  auto& panel = engine::CreateObject("Panel").AddComponent<engine::ui::Image>();
  tutorial->darkImages.emplace_back(&panel);
  GameObject& label = engine::CreateObject("Moves");
  auto& text = label.AddComponent<engine::ui::Text>();
  // The controller is handed only the text, so the outline has to sit on the same object to be
  // found and tinted.
  auto& outline = label.AddComponent<engine::ui::Outline>();
  outline.SetEffectColor(Color(0.8f, 0.4f, 0.4f, 1));
  tutorial->darkMoveText = engine::Ref<engine::ui::Text>(&text);

  tutorial->SetDarkBackgorund(true);
  EXPECT_TRUE(dark.activeSelf());
  EXPECT_NEAR(panel.color().r, 66 / 255.f, 1e-4);
  EXPECT_NEAR(text.color().g, 59 / 255.f, 1e-4);
  // Each darkening multiplies the outline by a quarter: red goes 0.8, 0.2, then 0.05 on the second
  // call.
  EXPECT_NEAR(outline.effectColor().r, 0.2f, 1e-4);
  tutorial->SetDarkBackgorund(true);
  EXPECT_NEAR(outline.effectColor().r, 0.05f, 1e-4) << "twice darkens twice";
  // A single call undoes both darkenings, because fixed colours are written back rather than the
  // earlier ones: the outline's green started at 0.4 (102 / 255) and ends at 71 / 255.
  tutorial->SetDarkBackgorund(false);
  EXPECT_FALSE(dark.activeSelf());
  EXPECT_NEAR(panel.color().r, 1, 1e-4);
  EXPECT_NEAR(text.color().g, 236 / 255.f, 1e-4);
  EXPECT_NEAR(outline.effectColor().g, 71 / 255.f, 1e-4);
}
