// The theme list beside the map: one entry per theme with its range, lock and star total; an entry jumps the map.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "lobby/WorldMapFixture.h"
#include "lobby/WorldMapNavigator.h"
#include "lobby/WorldMapNavigatorManager.h"

using namespace engine;
using worldmap_test::MapTest;

namespace {
// Checks the theme entries on a built map, where child i of the navigator's viewport is the entry
// of theme i. Tests that depend on progress put it in the profile before BuildMap and then read
// the entries' texts, colours and gauges. The expected figures rest on 200 stages a theme, so
// theme 1 spans 201 to 400 and theme 3 begins at 601.
class NavigatorTest : public MapTest {
 protected:
  WorldMapNavigatorManager& Nav() { return *map->worldMapNavigatorManager; }
  Transform& Content() { return Nav().viewPort->transform(); }
  WorldMapNavigator& Entry(int i) { return *Content().GetChild(i)->gameObject().GetComponent<WorldMapNavigator>(); }
};

TEST_F(NavigatorTest, EntriesStackFromTheBottomAndTheContentFitsThem) {
  BuildMap();
  WorldMapNavigatorManager& nav = Nav();
  ASSERT_EQ(Content().childCount(), WorldMapUi::kThemeCount);
  const float h = Content().GetChild(0)->gameObject().GetComponent<RectTransform>()->size().y;
  for (int i = 0; i < WorldMapUi::kThemeCount; ++i) {
    EXPECT_EQ(Content().GetChild(i)->gameObject().name(), "WorldMapTheme_" + std::to_string(i));
    EXPECT_FLOAT_EQ(Content().GetChild(i)->localPosition().y, (h + float(nav.YSpasing)) * float(i) + float(nav.YPadding_Bottom));
  }
  // Each entry adds its height and one gap, then the gap above the top entry is taken off. With
  // entries 100 high and a gap of 10, three of them would need 110 * 3 - 10 = 320.
  EXPECT_FLOAT_EQ(nav.viewPort->size().y, (h + float(nav.YSpasing)) * WorldMapUi::kThemeCount - float(nav.YSpasing))
      << "the bottom offset is not part of the height";
  nav.Init();
  EXPECT_EQ(Content().childCount(), WorldMapUi::kThemeCount) << "a second Init reuses the entries";
}

TEST_F(NavigatorTest, AThemeOpensOnceTheStageBeforeItIsCleared) {
  for (auto [present, locked] : {std::pair{199, true}, {200, false}}) {
    SCOPED_TRACE(present);
    // gtest has already run SetUp once, so teardown comes first here. The last SetUp of the loop
    // is left for gtest's own TearDown to match.
    TearDown();
    SetUp();
    profile->SetPresentLevel(present);
    BuildMap();
    WorldMapNavigator& theme1 = Entry(1);
    EXPECT_EQ(theme1.stageListText->text(), "201-400");
    EXPECT_EQ(theme1.RockImage->activeSelf(), locked);
    const Color white{1, 1, 1, 1};
    EXPECT_EQ(theme1.worldMapThemeImage->color(), locked ? theme1.worldMapRockColor : white);
    EXPECT_FALSE(Entry(0).RockImage->activeSelf()) << "the first theme is never locked";
  }
}

TEST_F(NavigatorTest, StarTotalsCountEveryStageOfTheTheme) {
  profile->SetPresentLevel(420);
  // 200 stages at 3 stars make 600, so theme 0 must show a full gauge.
  for (int s = 1; s <= 200; ++s) profile->SetLevelStartCount(s, 3);
  profile->SetLevelStartCount(400, 2);  // the theme's last stage only
  profile->SetLevelStartCount(401, 1);  // the next theme's first does not count for theme 1
  BuildMap();
  EXPECT_EQ(Entry(0).themeStarCountText->text(), "600/600");
  EXPECT_FLOAT_EQ(Entry(0).starBarGauge->fillAmount(), 1);
  EXPECT_EQ(Entry(1).themeStarCountText->text(), "2/600");
  EXPECT_FLOAT_EQ(Entry(1).starBarGauge->fillAmount(), 2.f / 600);
  EXPECT_EQ(Entry(3).themeStarCountText->text(), "0/600");
}

TEST_F(NavigatorTest, ALockedEntryStillJumpsAndTheToggleIgnoresPressesWhileDelayed) {
  profile->SetPresentLevel(10);
  BuildMap();
  Entry(3).MoveWorldMap();
  // The 600 stages of themes 0 to 2 take up 30 pages, so the content moves down by 30 page
  // heights.
  EXPECT_FLOAT_EQ(ContentY(), -WorldMapUi::kPageHeight * 30) << "theme 3's first page at the foot of the view";
  StageButton* first = Button(601);
  ASSERT_TRUE(first);
  EXPECT_EQ(SpriteName(first->buttonImage.get()), "WorldMap/StageButton_Locked");

  WorldMapNavigatorManager& nav = Nav();
  nav.ClickDelay = 0.1f;
  nav.AnimatorValueChange();
  App::RunFrame();
  EXPECT_TRUE(nav.animator->GetCurrentStateInfo().IsName("Hidden")) << "ignored while the delay runs";
  // Clearing the delay by hand replaces waiting for it, and the frames below give the animator
  // time to reach its new state.
  nav.ClickDelay = 0;
  nav.AnimatorValueChange();
  for (int i = 0; i < 30; ++i) App::RunFrame();
  EXPECT_TRUE(nav.animator->GetCurrentStateInfo().IsName("Open"));
}

}  // namespace
