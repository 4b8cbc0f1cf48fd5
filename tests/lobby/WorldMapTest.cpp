// The lobby's world map: where the pages sit, the three button looks, recycling while scrolling and the theme jump.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/DataContainer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/UserGold.h"
#include "lobby/WorldMapPlayer.h"
#include "play/PopupList.h"
#include "play/PopupManager.h"
#include "play/TextLogPopup.h"
#include "lobby/WorldMapFixture.h"

using namespace engine;
using worldmap_test::MapTest;

namespace {
// Pages are stacked upwards in the scrolled content: page k has its foot at P * k, and scrolling
// up the map makes the content's y more negative.
constexpr float P = WorldMapUi::kPageHeight;

class WorldMapTest : public MapTest {
 protected:
  // The largest number of decorations that two neighbouring pages need together, used as the limit
  // for the decoration pool. Counts of 3, 5 and 4 give sums of 3, 8 and 9, so the result is 9. A
  // page without data counts as zero, and without a DataContainer the result is 0.
  static size_t MostDecorationsOnTwoPages() {
    DataContainer* data = DataContainer::GetInstance();
    size_t most = 0, before = 0;
    for (int g = 0; data && g < 60; ++g) {
      // Ten pages make a theme, so page 23 is read as theme 2, page 3.
      auto deco = data->LoadWorldMapDecoData(g / 10, g % 10);
      size_t here = deco ? deco->SpriteName.size() : 0;
      most = std::max(most, before + here);
      before = here;
    }
    return most;
  }
  // Page and vertical place of a stage in the shipped layouts.
  static float StageY(int stage) {
    const int i = (stage - 1) % 20;
    // The division is done in integers on purpose of matching whole positions: stage 1 is at 100,
    // stage 2 at 100 + 1720 / 19 = 190, stage 20 at 1820, and stage 21 starts again at 100 on the
    // next page.
    return float(100 + i * (1920 - 200) / 19);
  }
  float CentredY(int stage) const {
    // The content y that brings the stage to the middle of the view. It is capped at 0 so the map
    // never scrolls below its first page: stage 1 lies at 100, so in any view taller than 200 the
    // result is 0. Stage 46 lies on page 2 at 552, which gives half the view height less 2 * P +
    // 552.
    return std::min(0.f, map->ViewHeight() / 2 - (P * float((stage - 1) / 20) + StageY(stage)));
  }
  // Both pictures must show the bottom page k and the one above, in place.
  void ExpectPagesAround(int k) {
    GameObject* lower = map->WorldMapImage_0.get();
    GameObject* upper = map->WorldMapImage_1.get();
    // The two pictures change places as the map scrolls, so they are told apart by height and not
    // by their field names.
    if (lower->transform().localPosition().y > upper->transform().localPosition().y) std::swap(lower, upper);
    EXPECT_FLOAT_EQ(lower->transform().localPosition().y, P * float(k));
    EXPECT_FLOAT_EQ(upper->transform().localPosition().y, P * float(k + 1));
    // PageOf also reads hidden buttons, so this works for a page past the last stage too.
    EXPECT_EQ(PageOf(*lower), k);
    EXPECT_EQ(PageOf(*upper), k + 1);
  }
};

TEST_F(WorldMapTest, SetUpCentresTheNextStageAndKeepsItsPageInView) {
  // Chosen around the borders: the next stage is the first of all, the last of page 0, the first
  // of page 1, one on page 9, the last and first on either side of a theme change, and stage 1100,
  // the last.
  for (int present : {0, 19, 20, 185, 199, 200, 1099}) {
    SCOPED_TRACE(present);
    // The fixture runs these once per test, so the loop calls them itself to give each value a
    // fresh profile and map.
    TearDown();
    SetUp();
    profile->SetPresentLevel(present);
    BuildMap();
    const int next = present + 1;
    EXPECT_FLOAT_EQ(ContentY(), CentredY(next));
    // The content y is zero or negative; its size divided by the page height and cut to a whole
    // number is the page at the foot of the view.
    const int k = int(std::fabs(ContentY() / P));
    ExpectPagesAround(k);
    StageButton* current = Button(next);
    ASSERT_TRUE(current);
    ASSERT_TRUE(current->GetTint());
    // Earlier children are drawn first, so child 0 lies beneath its siblings.
    EXPECT_EQ(current->transform().GetChild(0), &current->GetTint()->transform()) << "the tint is drawn under the number";
    EXPECT_EQ(current->GetTint()->transform().localPosition(), (Vector3{0, 0, 0}));
  }
}

TEST_F(WorldMapTest, FirstPageOfALaterThemeShowsItsPictureAndTheSecretCloudBelow) {
  profile->SetPresentLevel(185);  // next stage 186 on page 9; page 10 is theme 1's first
  BuildMap();
  // The extra 10 units put the foot of the view clearly inside page 9, so rounding at the border
  // cannot pick page 8.
  ScrollTo(-P * 9 - 10);  // pages 9 and 10 in view
  GameObject* theme1 = nullptr;
  for (GameObject* page : {map->WorldMapImage_0.get(), map->WorldMapImage_1.get()})
    if (PageOf(*page) == 10) theme1 = page;
  ASSERT_TRUE(theme1) << "page 10 must be loaded, not left empty";
  EXPECT_EQ(SpriteName(theme1->GetComponent<ui::Image>()), "WorldMap/Theme_1");
  EXPECT_FLOAT_EQ(map->secretCloud->transform().localPosition().y, P * 10 - 200);
}

TEST_F(WorldMapTest, ButtonLooksFollowProgressAndStars) {
  profile->SetPresentLevel(5);
  profile->SetLevelStartCount(1, 0);  // cleared without a star record
  profile->SetLevelStartCount(2, 3);
  profile->SetLevelStartCount(3, 2);
  BuildMap();
  auto look = [&](int stage) { return SpriteName(Button(stage)->buttonImage.get()); };
  auto stars = [&](int stage) {
    ui::Image* s = Button(stage)->_childStars.get();
    // The active state is read first, because a hidden star image may still carry a sprite.
    return s->gameObject().activeSelf() ? SpriteName(s) : std::string("hidden");
  };
  struct Row {
    int stage;
    const char* look;
    const char* stars;
    bool pressable;
  } rows[] = {
      {1, "WorldMap/StageButton_Open", "WorldMap/StageStars_1", true},
      {2, "WorldMap/StageButton_Open", "WorldMap/StageStars_3", true},
      {3, "WorldMap/StageButton_Open", "WorldMap/StageStars_2", true},
      {4, "WorldMap/StageButton_Open", "WorldMap/StageStars_1", true},
      {6, "WorldMap/StageButton_Open", "hidden", true},
      {7, "WorldMap/StageButton_Locked", "hidden", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stage);
    EXPECT_EQ(look(r.stage), r.look);
    EXPECT_EQ(stars(r.stage), r.stars);
    EXPECT_EQ(Button(r.stage)->GetComponent<ui::Button>()->interactable(), r.pressable);
  }
  // There is one tint object for the whole map. It belongs to the next stage, 6, and the cleared
  // stage 5 must not hold it as well.
  EXPECT_EQ(Button(6)->GetTint(), map->GetTintObj());
  EXPECT_FALSE(Button(5)->GetTint());

  // Colour sets: cleared 0, next 1, locked 2; the outline takes the shadow colour and the shadow the outline's.
  for (auto [stage, set] : {std::pair{2, 0}, {6, 1}, {7, 2}}) {
    StageButton* b = Button(stage);
    std::vector<Color> c = b->GetTextColors(set);
    EXPECT_EQ(b->GetText()->color(), c[0]);
    EXPECT_EQ(b->GetOutline()->effectColor(), c[1]);
    EXPECT_EQ(b->GetShadow()->effectColor(), c[2]);
  }
}

TEST_F(WorldMapTest, LockedButtonsTakePressesOnlyWhenStagesAreOpen) {
  profile->SetPresentLevel(0);
  DynamicWorldMap& m = BuildMap();
  EXPECT_FALSE(Button(2)->GetComponent<ui::Button>()->interactable());
  m.stageOpen = true;
  // The flag does not reach buttons that are already filled; loading the map's data again applies
  // it.
  m.LoadData();
  EXPECT_TRUE(Button(2)->GetComponent<ui::Button>()->interactable());
}

TEST_F(WorldMapTest, StagesPastTheLastAreHidden) {
  profile->SetPresentLevel(1095);
  BuildMap();
  ScrollTo(-P * 54);  // pages 54 (1081..1100) and 55 (1101..1120)
  ExpectPagesAround(54);
  GameObject* last = map->WorldMapImage_0.get();
  // Either picture may hold page 54 after the jump, so it is looked up before the two are
  // compared.
  if (PageOf(*last) != 54) last = map->WorldMapImage_1.get();
  GameObject* beyond = last == map->WorldMapImage_0.get() ? map->WorldMapImage_1.get() : map->WorldMapImage_0.get();
  EXPECT_EQ(NumbersOn(*last).back(), 1100);
  // Hidden buttons are left out of this list, while ExpectPagesAround above counted them: the page
  // is filled with 1101 onwards but shows none of it.
  EXPECT_TRUE(NumbersOn(*beyond).empty()) << "no button past the last stage is shown";
}

TEST_F(WorldMapTest, ScrollingOnePageLeapfrogsOnePicture) {
  profile->SetPresentLevel(0);
  BuildMap();
  ExpectPagesAround(0);
  // Remembered before scrolling, to prove that this same object is moved and reused.
  GameObject* lower = map->WorldMapImage_0.get();
  ScrollTo(-P * 1 - 10);
  ExpectPagesAround(1);
  EXPECT_FLOAT_EQ(lower->transform().localPosition().y, P * 2) << "the lower picture moved two heights up";
  // The sibling order follows the height, so the picture that is now the upper one comes second.
  EXPECT_EQ(lower->transform().siblingIndex(), 1);
  ScrollTo(-P * 0.5f);
  ExpectPagesAround(0);
  EXPECT_FLOAT_EQ(lower->transform().localPosition().y, 0) << "and back down, refilled";
  EXPECT_EQ(lower->transform().siblingIndex(), 0);
}

TEST_F(WorldMapTest, AFlingPastSeveralPagesPlacesBothPicturesAnew) {
  profile->SetPresentLevel(0);
  BuildMap();
  // Jumps up and down by several pages, plus the single step from 53 to 52, so placing both
  // pictures anew and moving just one are mixed in one run.
  for (int k : {3, 9, 4, 53, 52, 0}) {
    SCOPED_TRACE(k);
    ScrollTo(-P * float(k) - 100);
    ExpectPagesAround(k);
  }
}

TEST_F(WorldMapTest, PoolsStayWithinTwoPagesWhileScrollingTheWholeMap) {
  profile->SetPresentLevel(0);
  BuildMap();
  for (float y = 0; y > -P * 59; y -= 960) ScrollTo(y);
  // Two pages of 20 buttons each; a larger pool would mean that buttons are created while
  // scrolling instead of being reused.
  EXPECT_LE(map->DynamicMapStageObject.size(), 40u);
  EXPECT_LE(map->DynamicCloudObject.size(), 4u);
  EXPECT_LE(map->DynamicMapDecoObject.size(), MostDecorationsOnTwoPages());
}

struct JumpCase {
  const char* what;
  int present;
  int theme;
  std::vector<std::pair<int, int>> stars;  // stage, stars
  bool allThree;                           // every stage of the theme has three stars first
  int target;
  bool centred;
};

class ThemeJumpTest : public WorldMapTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(ThemeJumpTest, JumpShowsTheTarget) {
  const JumpCase& c = GetParam();
  profile->SetPresentLevel(c.present);
  for (auto [s, n] : c.stars) profile->SetLevelStartCount(s, n);
  // Runs after the records given by the case and fills only stages that have none. In the "only
  // the last stage short" case stage 200 keeps its 2 stars while 1 to 199 get 3.
  if (c.allThree)
    for (int s = 200 * c.theme + 1; s <= 200 * c.theme + 200; ++s)
      if (profile->GetLevelStartCount(s) == 0) profile->SetLevelStartCount(s, 3);
  DynamicWorldMap& m = BuildMap();
  m.MoveWorldMap(c.theme);
  App::RunFrame();
  // The target's page, counted from 0: stage 801 is on page 40.
  const int g = (c.target - 1) / 20;
  if (c.centred)
    EXPECT_FLOAT_EQ(ContentY(), CentredY(c.target));
  else
    EXPECT_FLOAT_EQ(ContentY(), -P * float(g)) << "a locked target's page sits at the foot of the view";
  StageButton* target = Button(c.target);
  ASSERT_TRUE(target);
  // The stage right after the last cleared one is open, so with 450 done, 451 counts as open and
  // 801 as locked.
  const bool locked = c.target > c.present + 1;
  EXPECT_EQ(SpriteName(target->buttonImage.get()),
            locked ? "WorldMap/StageButton_Locked" : "WorldMap/StageButton_Open");
  if (!locked) {
    // Holds even for a target with a record, such as stage 200 with its two stars.
    EXPECT_FALSE(target->_childStars->gameObject().activeSelf()) << "the target shows no stars";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ThemeJumpTest,
    ::testing::Values(JumpCase{"theme of the next stage", 450, 2, {}, false, 451, true},
                      JumpCase{"all three stars: first stage", 450, 0, {}, true, 1, true},
                      JumpCase{"only the last stage short", 450, 0, {{200, 2}}, true, 200, true},
                      JumpCase{"first stage short of three", 450, 1, {{201, 3}, {202, 1}}, false, 202, true},
                      JumpCase{"locked theme", 450, 4, {}, false, 801, false}));

TEST_F(WorldMapTest, MarkerTravelsFromTheClearedStageToTheNextAfterAFirstClear) {
  profile->SetPresentLevel(1);  // stage 1 just cleared
  StageStatus::isStageClear = true;
  BuildMap();
  EXPECT_FALSE(StageStatus::isStageClear) << "the flag is consumed";
  WorldMapPlayer& marker = *map->Player;
  // A button's position is relative to its page, so the page's own position is added to compare it
  // with the marker, which moves in the content's space.
  auto contentPos = [&](int stage) {
    StageButton* b = Button(stage);
    return b->transform().localPosition() + b->transform().parent()->localPosition();
  };
  const Vector3 from = contentPos(1), to = contentPos(2);
  EXPECT_TRUE(marker.moving());
  EXPECT_NEAR(marker.transform().localPosition().x, from.x, 0.5f);
  EXPECT_NEAR(marker.transform().localPosition().y, from.y, 0.5f);
  // The travel time in frames at 64 a second, rounded up, with two more so that the arrival itself
  // has been handled.
  const int frames = int(std::ceil(WorldMapPlayer::kMoveTime * 64)) + 2;
  for (int i = 0; i < frames; ++i) App::RunFrame();
  EXPECT_FALSE(marker.moving());
  EXPECT_NEAR(marker.transform().localPosition().x, to.x, 0.5f);
  EXPECT_NEAR(marker.transform().localPosition().y, to.y, 0.5f);
  EXPECT_TRUE(map->Player->stageParticle->activeSelf());
}

TEST_F(WorldMapTest, MismatchedRecordListsUseTheShortestLength) {
  // A fixture content folder whose first page lists five numbers but only three positions.
  testsupport::TempDir res;
  std::filesystem::create_directories(res / "WorldMapStageData");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the map reads it.
  std::ofstream(res / "WorldMapStageData/00_00.json")
      << R"({"Stage_SortNumber":[1,2,3,4,5],"Stage_XPositions":[0,10,20],"Stage_YPositions":[50,150,250],)"
         R"("Stage_XSizeDeltas":[120,120,120,120,120],"Stage_YSizeDeltas":[120,120,120,120,120]})";
  Paths::SetResDir(res.path());
  profile->SetPresentLevel(0);
  BuildMap();
  // The two position lists hold three values each, so sort numbers 4 and 5 have no place and get
  // no button.
  EXPECT_EQ(NumbersOn(*map->WorldMapImage_0), (std::vector<int>{1, 2, 3}));
  // The resource folder is a global setting and the temporary one goes away with `res`, so the
  // shipped folder is put back here.
  Paths::SetResDir(LUMORIA_RES_DIR);
}

}  // namespace


namespace {
TEST_F(WorldMapTest, ALoadedCloudProfileSnapsTheGoldAndReloadsTheMap) {
  profile->SetPresentLevel(3);
  profile->SetGold(10);
  BuildMap();
  // The template may already have been registered by another test in the same process.
  if (!Templates::Has("Popup_TextLog")) TextLogPopup::RegisterTemplate();
  CreateObject("PopupList").AddComponent<PopupList>().Popup_TextLog = {"Popup_TextLog"};
  auto& host = CreateUiObject("PopupManager").AddComponent<PopupManager>();
  // The popup host gets the map this way, so that the text log can reach it for the reload.
  host.SetStageScrollInfo(&map->gameObject());
  App::RunFrame();
  UserGold* gold = FindObjectOfType<UserGold>();
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->MyGold, 10);
  // The cloud copy replaced the profile.
  profile->SetPresentLevel(45);
  profile->SetGold(900);
  host.CallTextLog(1);
  // No frame has run since the call, so gold that was counting up would still show less than 900.
  EXPECT_EQ(gold->MyGold, 900) << "snapped, not counted";
  ASSERT_TRUE(Button(46));
  EXPECT_EQ(Button(46)->GetTint(), map->GetTintObj());
  // The reload also scrolls: stage 46 is on page 2, while the map had been built around stage 4.
  EXPECT_FLOAT_EQ(ContentY(), CentredY(46));
}
}  // namespace

namespace {
// The map's butterflies: each flies its own loop from a random point of it, and its wings step through the three
// colours every four seconds, each butterfly starting at a different colour.
TEST_F(WorldMapTest, ButterfliesFlyTheirLoopsAndChangeColour) {
  BuildMap();
  App::RunFrame();
  ASSERT_EQ(map->butterflyMoveAnimator.size(), 3u);
  ASSERT_EQ(map->butterflyColorAnimator.size(), 3u);
  // Returns the index of the visible wing colour, or -1 when none is shown. Two visible at once
  // fail the check inside.
  auto shownWing = [&](size_t i) {
    int shown = -1;
    for (int j = 0; j < 3; ++j)
      if (map->butterflyColorAnimator[i]->transform().Find("Wing_" + std::to_string(j))->gameObject().activeSelf()) {
        EXPECT_EQ(shown, -1) << "one colour at a time";
        shown = j;
      }
    return shown;
  };
  // A set keeps equal values once, so three entries mean three different starting points.
  std::set<float> starts;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const engine::StateInfo flight = map->butterflyMoveAnimator[i]->GetCurrentStateInfo();
    EXPECT_EQ(flight.name, "M" + std::to_string(i));
    starts.insert(flight.normalizedTime);
    EXPECT_EQ(map->butterflyColorAnimator[i]->GetCurrentStateInfo().name, "C" + std::to_string(i));
    EXPECT_EQ(shownWing(i), int(i));
  }
  EXPECT_EQ(starts.size(), 3u) << "each starts at its own point of its loop";
  // 256 frames are four seconds at 64 a second. One more passes the change without coming near the
  // next one, so each butterfly is exactly one colour further and the third wraps round to 0.
  App::RunFrames(257);  // just over four seconds
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(shownWing(i), int((i + 1) % 3)) << i;
}
}  // namespace
