// The two recycled stage lists and their scroll thumb.
#include <algorithm>
#include <cmath>

#include "blocks/SpriteContainer.h"

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/DynamicScrollList.h"
#include "lobby/DynamicScrollList_Pebblin.h"
#include "lobby/ScrollMoveParent.h"
#include "lobby/StageListsUi.h"
#include "lobby/StageScrollBar.h"
#include "lobby/WorldMapFixture.h"

using namespace engine;
using worldmap_test::MapTest;

namespace {
// Exercises two lists that reuse a limited set of buttons by renumbering and moving them as the
// content scrolls. The first tests build a grid or shelves by hand with simple sizes, so positions
// can be worked out, while LobbyListsTest takes the lists from StageListsUi. In both, progress
// goes into the profile and the references are wired before the first frame, which is when the
// lists fill. After that a test moves the content, clicks a bar or renumbers a shelf, and reads
// the stage numbers back from the buttons.
constexpr float kBw = 200, kBh = 200, kSx = 40, kSy = 40, kTop = 20, kBannerH = 300;  // with these the numbers run on: top + the banner shift is one row

void RegisterListButton() {
  // Templates can still be registered from an earlier test in the same process, so the name is
  // added once.
  if (Templates::Has("ListButton")) return;
  Templates::Register("ListButton", [](GameObject& root) {
    auto& rt = root.AddComponent<RectTransform>();
    rt.SetSizeDelta({kBw, kBh});
    // The pivot is the top left corner, so a button's position is where its row and column begin.
    rt.SetPivot({0, 1});
    root.AddComponent<ui::Image>();
    root.AddComponent<ui::Button>();
    auto& b = root.AddComponent<StageButton>();
    GameObject& stars = CreateUiObject("Stars", &root);
    b._childStars = Ref<ui::Image>(&stars.AddComponent<ui::Image>());
    b.buttonImage = Ref<ui::Image>(root.GetComponent<ui::Image>());
  });
}

class StageListTest : public MapTest {
 protected:
  GameObject& Canvas() {
    GameObject& root = CreateUiObject("Lists");
    root.AddComponent<ui::Canvas>();
    auto& scaler = root.AddComponent<ui::CanvasScaler>();
    scaler.SetUiScaleMode(ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    // Matching by width alone ties the layout to the 1080 reference width. Four buttons with their
    // gaps take 4 * 200 + 3 * 40 = 920 of it, and a fifth would need 1160.
    scaler.SetMatchWidthOrHeight(0);
    return root;
  }
  // Builds a bar 40 wide and 1000 high at the right edge, with a thumb 100 high. The list may be
  // null or an object without a list component; tests below use both to see that the bar copes
  // alone.
  StageScrollBar& Bar(GameObject& parent, GameObject* list) {
    GameObject& go = CreateUiObject("Bar", &parent);
    auto* rt = go.GetComponent<RectTransform>();
    rt->SetAnchors({1, 0}, {1, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({40, 1000});
    rt->SetAnchoredPosition({-60, 100});
    GameObject& thumb = CreateUiObject("Thumb", &go);
    thumb.GetComponent<RectTransform>()->SetSizeDelta({40, 100});
    thumb.GetComponent<RectTransform>()->SetPivot({0, 0});
    thumb.GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
    auto& bar = go.AddComponent<StageScrollBar>();
    bar.ScrollButton = Ref<RectTransform>(thumb.GetComponent<RectTransform>());
    bar._stageViewPort = Ref<GameObject>(list);
    return bar;
  }
  // Wires a grid by hand: scroller, content, banner, closing tile and tint. The list component
  // goes on last and its references are filled straight after, so the caller has to run a frame
  // before the grid holds any buttons.
  DynamicScrollList& Grid(GameObject& canvas) {
    RegisterListButton();
    GameObject& go = CreateUiObject("Grid", &canvas);
    go.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    // With the anchors at opposite corners, a zero size delta means exactly the parent's size.
    go.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    go.AddComponent<ScrollRect>().SetHorizontal(false);
    GameObject& content = CreateUiObject("Content", &go);
    auto* crt = content.GetComponent<RectTransform>();
    crt->SetAnchors({0, 1}, {0, 1});
    // Anchored and pivoted at the top left, the content moves up as its y grows, so a larger y
    // shows later stages.
    crt->SetPivot({0, 1});
    auto& layout = content.AddComponent<ui::GridLayoutGroup>();
    layout.SetSpacing({kSx, kSy});
    layout.SetCellSize({kBw, kBh});
    layout.SetPadding({0, 0, int(kTop), 0});
    GameObject& banner = CreateUiObject("Banner", &canvas);
    banner.GetComponent<RectTransform>()->SetSizeDelta({600, kBannerH});
    GameObject& tile = CreateUiObject("ToBeContinue", &canvas);
    tile.GetComponent<RectTransform>()->SetSizeDelta({600, 200});
    GameObject& tint = CreateUiObject("Tint", &canvas);
    auto& grid = go.AddComponent<DynamicScrollList>();
    grid._stageButton = {"ListButton"};
    grid._myViewPort = Ref<RectTransform>(crt);
    grid._imageFrame = Ref<RectTransform>(banner.GetComponent<RectTransform>());
    grid._tobeContinue = Ref<RectTransform>(tile.GetComponent<RectTransform>());
    grid._stageButton_Tint = Ref<GameObject>(&tint);
    return grid;
  }
  // Reads the active buttons directly under the content, whether in view or not. They are sorted
  // because a recycled row keeps its place among the children while its numbers change, so child
  // order says nothing about stage order.
  static std::vector<int> Numbers(const DynamicScrollList& grid) {
    std::vector<int> out;
    for (GameObject* c : grid._myViewPort->gameObject().children())
      if (auto* b = c->GetComponent<StageButton>(); b && c->activeSelf()) out.push_back(b->_getStageNum());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(StageListTest, GridStartsAtTheRowAboveTheNextStage) {
  profile->SetPresentLevel(37);  // next stage 38, row 9
  GameObject& canvas = Canvas();
  DynamicScrollList& grid = Grid(canvas);
  Bar(canvas, &grid.gameObject());
  // The bar is the last child because Bar was called just before; an object added to the canvas
  // between the two lines would be taken instead.
  grid._scrollBar = Ref<GameObject>(&canvas.transform().GetChild(canvas.transform().childCount() - 1)->gameObject());
  App::RunFrame();
  // Rows count from 0 and hold four stages, so stage 38 is in row (38 - 1) / 4 = 9, and that row
  // starts at 9 * 4 + 1 = 37.
  EXPECT_EQ(grid._LowLevel, 9);
  EXPECT_EQ(grid._BannerLevel, 9);
  std::vector<int> expected;
  // 37 to 68 is 32 stages, eight rows of four.
  for (int s = 37; s <= 68; ++s) expected.push_back(s);
  EXPECT_EQ(Numbers(grid), expected);
  // One row is 200 + 40 = 240 high, so the content rests 8 * 240 = 1920 above its top position.
  EXPECT_FLOAT_EQ(grid._myViewPort->transform().localPosition().y, grid.mViewPosY + (kBh + kSy) * 8);
  // The tint marks the next stage by becoming a child of its button, so its parent tells which
  // stage it is on.
  EXPECT_EQ(grid._stageButton_Tint->transform().parent()->gameObject().GetComponent<StageButton>()->_getStageNum(), 38);
}

TEST_F(StageListTest, GridWithEveryStageClearedHasNoNextButton) {
  profile->SetPresentLevel(1100);
  GameObject& canvas = Canvas();
  DynamicScrollList& grid = Grid(canvas);
  App::RunFrame();
  // The next stage would be 1101, which does not exist, so the tint has no button to sit on and is
  // hidden.
  EXPECT_FALSE(grid._stageButton_Tint->activeSelf());
  for (int n : Numbers(grid)) EXPECT_LE(n, 1100) << "nothing past the last stage is shown";
}

TEST_F(StageListTest, ABarOverTheGridScrollsTheGridAndABarOverNothingDoesNothing) {
  profile->SetPresentLevel(0);
  GameObject& canvas = Canvas();
  DynamicScrollList& grid = Grid(canvas);
  StageScrollBar& bar = Bar(canvas, &grid.gameObject());
  grid._scrollBar = Ref<GameObject>(&bar.gameObject());
  GameObject& plain = CreateUiObject("Plain", &canvas);
  // This bar points at an object that exists but has no list on it, which a plain null check would
  // let through.
  StageScrollBar& stray = Bar(canvas, &plain);
  App::RunFrame();
  const float top = grid._myViewPort->transform().localPosition().y;
  // The very bottom of the bar is the end of the list.
  bar.OnClickScrollBar(0, 960);
  EXPECT_FLOAT_EQ(grid.ScrollValue(), 1);
  EXPECT_GT(grid._myViewPort->transform().localPosition().y, top);
  stray.OnClickScrollBar(0, 960);  // carries no list at all: only its thumb moves
  EXPECT_EQ(stray.ScrollActiveDelay, 0);
}

TEST_F(StageListTest, ABarNothingScrollsHidesShortlyAfterItComesUp) {
  GameObject& canvas = Canvas();
  StageScrollBar& bar = Bar(canvas, nullptr);
  App::RunFrame();
  EXPECT_TRUE(bar.gameObject().activeSelf());
  // Nothing restarts the bar's delay in these frames, so it runs out and the bar hides itself.
  for (int i = 0; i < 8; ++i) App::RunFrame();  // 0.125 s
  EXPECT_FALSE(bar.gameObject().activeSelf());
}

// Adds hand-built shelves to the fixture. A shelf numbers its buttons in a run from the stage
// given to ChangeButtons, and decorations take a place in the pattern but no number:
// buttonList[0], [1] and [2] are consecutive stages even though a decoration stands between the
// first two.
class ShelfTest : public StageListTest {
 protected:
  // Three shelves of pattern [button, deco, button, button] under a shelf list.
  DynamicScrollList_Pebblin& Shelves(GameObject& canvas) {
    RegisterListButton();
    if (!Templates::Has("ShelfDeco"))
      Templates::Register("ShelfDeco", [](GameObject& root) {
        root.AddComponent<RectTransform>().SetSizeDelta({100, 100});
        root.AddComponent<ui::Image>();
      });
    GameObject& go = CreateUiObject("Shelves", &canvas);
    go.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    go.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    go.AddComponent<ScrollRect>().SetHorizontal(false);
    GameObject& content = CreateUiObject("Content", &go);
    auto& list = go.AddComponent<DynamicScrollList_Pebblin>();
    list._myViewPort = Ref<RectTransform>(content.GetComponent<RectTransform>());
    for (int i = 0; i < 3; ++i) {
      GameObject& s = CreateUiObject("Shelf", &go);
      s.GetComponent<RectTransform>()->SetSizeDelta({1000, 300});
      auto& shelf = s.AddComponent<ScrollMoveParent>();
      shelf.myButtons = {ButtonKined::Button, ButtonKined::Decoration1, ButtonKined::Button, ButtonKined::Button};
      shelf.stageButton = {"ListButton"};
      shelf.decoObject = {"ShelfDeco"};
      list.MoveParents.emplace_back(&shelf);
    }
    GameObject& tint = CreateUiObject("Tint", &canvas);
    list._stageButton_Tint = Ref<GameObject>(&tint);
    return list;
  }
};

TEST_F(ShelfTest, ARewardBoxStaysOnlyOnAnUnclearedMultipleOfFifteen) {
  // Stage 15 is still to be cleared at progress 14 and is cleared at 15, so the two cases sit on
  // either side of the change.
  for (auto [present, kept] : {std::pair{14, true}, {15, false}}) {
    SCOPED_TRACE(present);
    TearDown();
    SetUp();
    profile->SetPresentLevel(present);
    GameObject& canvas = Canvas();
    DynamicScrollList_Pebblin& list = Shelves(canvas);
    App::RunFrame();
    ScrollMoveParent& shelf = *list.MoveParents[0];
    GameObject& box = CreateUiObject("RewardBox", &list.gameObject());
    list.rewardBoxs.emplace_back(&box);
    StageButton& first = *shelf.buttonList[0];
    // With an argument SetRewardBox hands the button a box; without one, as used below, it returns
    // the box the button holds. The box is placed before the renumbering, since ChangeButtons
    // decides whether it may stay.
    first.SetRewardBox(&box);
    shelf.ChangeButtons(15);  // the shelf's first button shows stage 15
    EXPECT_EQ(first._getStageNum(), 15);
    EXPECT_EQ(first.SetRewardBox() == &box, kept);
    EXPECT_EQ(box.activeSelf(), kept);
    if (!kept) {
      EXPECT_EQ(box.transform().parent(), &list.transform()) << "the box goes back to the list";
    }
  }
}

TEST_F(ShelfTest, SlotsPastTheLastStageShowOneFillerEachAndReuseIt) {
  profile->SetPresentLevel(0);
  GameObject& canvas = Canvas();
  DynamicScrollList_Pebblin& list = Shelves(canvas);
  App::RunFrame();
  ScrollMoveParent& shelf = *list.MoveParents[0];
  shelf.ChangeButtons(1099);  // 1099, 1100, 1101
  EXPECT_TRUE(shelf.buttonList[1]->gameObject().activeSelf());
  EXPECT_FALSE(shelf.buttonList[2]->gameObject().activeSelf());
  // The count covers the pattern's own decoration plus the filler that takes the place of the
  // third button. It is kept to show that a second identical call adds nothing.
  const size_t decos = shelf.DecoButton.size();
  EXPECT_EQ(decos, size_t(shelf.DecoButtonTotalCount) + 1) << "one filler for stage 1101";
  shelf.ChangeButtons(1099);
  EXPECT_EQ(shelf.DecoButton.size(), decos) << "the filler is reused";
  shelf.ChangeButtons(1200);  // a shelf that starts past the last stage hides its pattern
  EXPECT_FALSE(shelf.DecoButton[0]->activeSelf());
}

// The two lists as the lobby holds them, scrolled by hand through a run of rows and back: whatever rows have
// leapfrogged, the buttons in view always show one unbroken run of stages, in reading order.
class LobbyListsTest : public StageListTest {
 protected:
  // Builds the lists with the lobby's own builder and looks them up by object name. The sprite
  // container is created first, and the frame at the end fills both lists while their screens are
  // still hidden.
  void BuildLobbyLists() {
    GameObject& canvas = Canvas();
    GameObject& store = CreateObject("SpriteContainer");
    store.AddComponent<SpriteContainer>();
    StageListsUi::Build(canvas);
    grid = GameObject::Find("StageGrid")->GetComponent<DynamicScrollList>();
    shelves = GameObject::Find("StageShelves")->GetComponent<DynamicScrollList_Pebblin>();
    screens = {GameObject::Find("StageGridScreen"), GameObject::Find("StageShelfScreen")};
    App::RunFrame();
  }
  std::vector<GameObject*> screens;
  // Active buttons whose rect meets the list's view, in the order a player reads them (top row first, then left
  // to right), by stage number.
  static std::vector<int> InView(const StageList& list, const std::vector<StageButton*>& buttons) {
    const Rect view = Screen(*list.gameObject().GetComponent<RectTransform>());
    std::vector<std::pair<Vector2, int>> seen;
    for (StageButton* b : buttons) {
      // Checks the parents too, because a button can be active itself while its shelf or screen is
      // switched off.
      if (!b->gameObject().activeInHierarchy()) continue;
      const Rect r = Screen(*b->gameObject().GetComponent<RectTransform>());
      // A button that merely touches the top or bottom edge of the view does not count as seen.
      // Sideways position is not tested, as the lists scroll vertically.
      if (r.yMax() <= view.y || r.y >= view.yMax()) continue;
      // The top edge is stored negated so that an ascending sort puts the highest row first: tops
      // at 900 and 660 become -900 and -660.
      seen.push_back({{r.x, -r.yMax()}, b->_getStageNum()});
    }
    std::sort(seen.begin(), seen.end(), [](auto& a, auto& b) {
      // Tops within 1 unit of each other count as one row, so rounding in the transforms cannot
      // break left-to-right order.
      return std::fabs(a.first.y - b.first.y) > 1 ? a.first.y < b.first.y : a.first.x < b.first.x;
    });
    std::vector<int> out;
    for (auto& s : seen) out.push_back(s.second);
    return out;
  }
  // Turns two opposite corners into world space and spans a rect between them, so rects under
  // different parents can be compared. This holds for objects that are scaled or moved, but not
  // rotated.
  static Rect Screen(const RectTransform& rt) {
    const Rect r = rt.rect();
    const Vector3 lo = rt.transform().TransformPoint({r.x, r.y, 0}), hi = rt.transform().TransformPoint({r.xMax(), r.yMax(), 0});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // Looks two levels deep, because grid buttons lie directly under the content and shelf buttons
  // lie under their shelf. The test collects them once and keeps the pointers through the
  // scrolling, which relies on the lists reusing buttons rather than replacing them.
  static std::vector<StageButton*> Buttons(const StageList& list) {
    std::vector<StageButton*> out;
    for (GameObject* c : list._myViewPort->gameObject().children()) {
      if (auto* b = c->GetComponent<StageButton>()) out.push_back(b);
      for (GameObject* cc : c->children())
        if (auto* b = cc->GetComponent<StageButton>()) out.push_back(b);
    }
    return out;
  }
  // A failed ASSERT returns from this helper alone, so the calling test goes on to its next step.
  // The empty check comes first, since a view without buttons would otherwise pass the loop.
  static void ExpectOneRun(const std::vector<int>& numbers) {
    ASSERT_FALSE(numbers.empty());
    for (size_t i = 1; i < numbers.size(); ++i) ASSERT_EQ(numbers[i], numbers[i - 1] + 1) << ::testing::PrintToString(numbers);
  }
  // Sets the content's height directly, without a drag, then runs the frame in which the list
  // notices the move and recycles its rows.
  void Scroll(StageList& list, float y) {
    Vector3 p = list._myViewPort->transform().localPosition();
    list._myViewPort->transform().SetLocalPosition({p.x, y, p.z});
    App::RunFrame();
  }
  DynamicScrollList* grid = nullptr;
  DynamicScrollList_Pebblin* shelves = nullptr;
};

TEST_F(LobbyListsTest, BothListsShowAnUnbrokenRunOfStagesWhileScrollingDownAndBackUp) {
  // The values start the lists at the top, part of the way down and at the very end, where the
  // next stage is the last one, 1100.
  for (int present : {0, 37, 1099}) {
    SCOPED_TRACE(present);
    TearDown();
    SetUp();
    profile->SetPresentLevel(present);
    BuildLobbyLists();
    for (GameObject* screen : screens) {
      ASSERT_NE(screen, nullptr);
      EXPECT_FALSE(screen->activeSelf()) << "filled at the start, shown on demand";
      screen->SetActive(true);
    }
    App::RunFrame();
    struct Case {
      StageList* list;
      // Three quarters of a row, 180 for the grid and 270 for the shelves, so the steps stop at
      // changing offsets within a row instead of landing on the same one.
      float step;
    } lists[] = {{grid, 240 * 0.75f}, {shelves, 360 * 0.75f}};
    for (const Case& c : lists) {
      const std::vector<StageButton*> buttons = Buttons(*c.list);
      const std::vector<int> first = InView(*c.list, buttons);
      ExpectOneRun(first);
      // Together the two checks say that the next stage lies inside the opening view. The min
      // keeps the expected number at 1100 should everything be cleared.
      EXPECT_LE(first.front(), present + 1);
      EXPECT_GE(first.back(), std::min(present + 1, 1100));
      const float start = c.list->_myViewPort->transform().localPosition().y;
      for (int dir : {+1, -1}) {
        for (int i = 1; i <= 40; ++i) {
          const float y = start + dir * c.step * float(dir > 0 ? i : 40 - i);
          // The max keeps the content from being placed above the list's beginning, which is at
          // mViewPosY.
          Scroll(*c.list, dir > 0 ? y : std::max(y, c.list->mViewPosY));
          const std::vector<int> seen = InView(*c.list, buttons);
          SCOPED_TRACE(::testing::Message() << (dir > 0 ? "down " : "up ") << i);
          // At the very end of the list the closing tile comes into play, so the unbroken run is
          // checked short of a scroll value of 1.
          if (c.list->ScrollValue() < 1) ExpectOneRun(seen);
          // Forty grid steps of 180 cover 7200, or 30 rows, enough to pass 80 stages. The case at
          // 1099 is left out because no 80 stages remain after it.
          if (dir > 0 && i == 40 && present < 1000) {
            EXPECT_GT(seen.front(), first.front() + 80) << "rows leapfrogged";
          }
        }
      }
      // At the end of the list the last stage is in view, however far the list had to leapfrog.
      c.list->ScrollBarValueChange(1);
      App::RunFrame();
      App::RunFrame();
      EXPECT_EQ(InView(*c.list, buttons).back(), 1100);
      if (c.list == shelves) {
        // The last stages ship no stage file, so no first mission: their icons are hidden, not blank squares.
        for (StageButton* b : buttons)
          if (b->gameObject().activeInHierarchy() && b->_getStageNum() > 1080) {
            EXPECT_FALSE(b->_childMission->gameObject().activeSelf()) << b->_getStageNum();
          }
      }
      if (c.list == shelves)
        for (GameObject* kid : shelves->_myViewPort->gameObject().children())
          if (kid->GetComponent<ScrollMoveParent>() && kid->activeSelf()) {
            // Local y grows upwards, so a shelf above the tile has the larger value.
            EXPECT_GT(kid->transform().localPosition().y, shelves->tobeContinueParent->transform().localPosition().y)
                << "no shelf drawn over the closing tile";
          }
      // Back at the top of the list when it started at the top.
      if (present == 0) {
        Scroll(*c.list, c.list->mViewPosY);
        EXPECT_EQ(InView(*c.list, buttons).front(), 1);
      }
    }
  }
}

}  // namespace
