// The editor's model, its view of one SubMap, and the small parsers of its panels.
#include "core/DataContainer.h"
#include "editor/EditorFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2Int;

TEST_F(EditorFixture, ModelIsRowByRowAndOutsideTheStageIsEmpty) {
  MapEditor& e = Open(5);  // one SubMap
  std::vector<EditTile>& cells = e.Cells();
  // The model always spans 3 x 3 SubMaps of 9 x 9 cells, so 27 * 27 = 729, with cell (x, y) at
  // index y * 27 + x.
  ASSERT_EQ(cells.size(), 729u);
  EXPECT_EQ(cells[1].Matrix(), (Vector2Int{1, 0}));
  EXPECT_EQ(cells[27].Matrix(), (Vector2Int{0, 1}));
  int outside = 0;
  for (const EditTile& t : cells)
    if (t.Matrix().x >= 9 || t.Matrix().y >= 9) {
      ++outside;
      EXPECT_EQ(t.TileKind(), ETileKind::VOID);
      EXPECT_EQ(t.DropDirection(), EDirection::DOWN);
    }
  // Stage 5 fills only the first SubMap: 729 - 81 = 648.
  EXPECT_EQ(outside, 648);
}

TEST_F(EditorFixture, ChangePreMapShowsThatSubMapOnTheScreenCells) {
  MapEditor& e = Open(5);
  // The tens digit is the SubMap's x and the units digit its y, so 12 means (1, 2), which covers x
  // 9 to 17 and y 18 to 26.
  e.ChangePreMap(12);
  EXPECT_EQ(e.preMap, (Vector2Int{1, 2}));
  ASSERT_EQ(e.tileImageDictionary.size(), 81u);
  for (int y = 18; y <= 26; ++y)
    for (int x = 9; x <= 17; ++x) {
      EditImageTile* v = e.GetImageTile({x, y});
      ASSERT_NE(v, nullptr);
      // Screen cells are indexed from the corner of the shown SubMap: model cell (10, 19) is at
      // (19 - 18) * 9 + (10 - 9) = 10.
      EXPECT_EQ(v, e.editImageTiles[static_cast<size_t>((y - 18) * 9 + (x - 9))].get());
      EXPECT_EQ(v->Matrix(), (Vector2Int{x, y}));
    }
  // A cell of the model that is not in the shown SubMap has no screen cell, so callers must expect
  // null.
  EXPECT_EQ(e.GetImageTile({0, 0}), nullptr);
}

TEST_F(EditorFixture, ApplyImageByKindAndDirection) {
  MapEditor& e = Open(5);
  EditImageTile& cell = View(e, 0, 0);
  struct Case {
    ETileKind kind;
    EEditImage image;
    float height;
  } kinds[] = {{ETileKind::NORMAL, EEditImage::TILE_NORMAL, 80}, {ETileKind::VOID, EEditImage::TILE_EMPTY, 80},
               {ETileKind::START, EEditImage::TILE_START, 100}, {ETileKind::END, EEditImage::TILE_END, 100},
               {ETileKind::LADDER, EEditImage::TILE_LADDER, 80}};
  for (const Case& c : kinds) {
    // Setting redraws the cell at once; no frame has to run before the picture is checked.
    cell.Setting({0, 0}, c.kind, EDirection::DOWN);
    EXPECT_EQ(cell.tileImage->sprite(), e.GetSpriteOrNull(c.image)) << static_cast<int>(c.kind);
    EXPECT_EQ(cell.tileImage->rectTransform()->sizeDelta(), (engine::Vector2{80, c.height}));
  }
  // The arrow picture points down when unturned, and the angles run counter-clockwise from there.
  // DOWN has to stay the last entry, because the diagonal check after the loop expects the 0
  // degrees it leaves behind.
  struct Arrow {
    EDirection d;
    float angle;
    engine::Color color;
  } arrows[] = {{EDirection::UP, 180, engine::Color::yellow()}, {EDirection::LEFT, 270, engine::Color::red()},
                {EDirection::RIGHT, 90, engine::Color::green()}, {EDirection::DOWN, 0, engine::Color::white()}};
  for (const Arrow& a : arrows) {
    cell.Setting({0, 0}, ETileKind::NORMAL, a.d);
    EXPECT_EQ(cell.gravityRenderer->transform().localEulerAngles().z, a.angle);
    EXPECT_EQ(cell.gravityRenderer->color(), a.color);
  }
  cell.Setting({0, 0}, ETileKind::NORMAL, EDirection::DOWN_LEFT);  // diagonals keep the last arrow
  EXPECT_EQ(cell.gravityRenderer->transform().localEulerAngles().z, 0);
}

TEST_F(EditorFixture, ATakenLayerKeepsItsFirstObjectAndCloneSharesRecords) {
  EditTile a, b;
  BlockRef first = MakeBlock(EID::NORMAL, EColor::RED, 1, 0);
  EXPECT_TRUE(a.InputBlock(EDepth::NORMAL, first));
  EXPECT_FALSE(a.InputBlock(EDepth::NORMAL, MakeBlock(EID::GOLD, EColor::NONE, 1, 0)));
  EXPECT_EQ(a.GetObjectOrNull(EDepth::NORMAL), first);
  a.Setting({3, 4}, ETileKind::START, EDirection::LEFT);
  // Gives b a floor object that a lacks, so the check after Clone shows that the layers are
  // replaced, not merged.
  b.InputBlock(EDepth::FLOOR, MakeBlock(EID::JAM, EColor::NONE, 1, 0));
  b.Clone(a);
  EXPECT_FALSE(b.IsExistBlock(EDepth::FLOOR));
  EXPECT_EQ(b.GetObjectOrNull(EDepth::NORMAL), first);  // the same record, not a copy
  // A change through any holder of the record shows in both cells, so editing a cloned cell's
  // block also edits the source.
  first->HP = 3;
  EXPECT_EQ(b.GetObjectOrNull(EDepth::NORMAL)->HP, 3);
  EXPECT_EQ(b.Matrix(), (Vector2Int{3, 4}));
  EXPECT_EQ(b.TileKind(), ETileKind::START);
}

// The whole text must be digits with at most a leading minus. Spaces, a plus sign, trailing
// characters and 2147483648, one above the largest 32-bit int, are refused.
TEST(EditorParse, StrictIntegers) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"5", true, 5}, {"-12", true, -12}, {"0", true, 0}, {"", false, 0}, {"abc", false, 0},
               {"5a", false, 0}, {" 5", false, 0}, {"+5", false, 0}, {"2147483648", false, 0}, {"1.5", false, 0}};
  for (const Case& c : cases) {
    int v = 0;
    EXPECT_EQ(ParseStrictInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    // A refused text and a real "0" look the same here; only ParseStrictInt tells them apart.
    EXPECT_EQ(ParseIntOrZero(c.text), c.value) << c.text;
  }
}

// A SubMap position that is no number or lies outside the 3 x 3 grid changes nothing, and painting the
// view afterwards cannot erase the model's objects.
TEST_F(EditorFixture, SubMapPositionsOutsideTheGridAreRefused) {
  MapEditor& e = Open(12);  // objects on cells of row 7
  // The written record serves as a snapshot of the whole model, so any object lost later shows up
  // as a difference.
  const std::string before = Written(e);
  EXPECT_FALSE(e.ChangePreX("abc"));
  EXPECT_FALSE(e.ChangePreX("5"));
  EXPECT_FALSE(e.ChangePreY("-1"));
  EXPECT_EQ(e.preMap, (Vector2Int{0, 0}));
  EXPECT_EQ(e.GetImageTile({1, 7})->Matrix(), (Vector2Int{1, 7}));
  // Painting with nothing selected still copies the view cell back; it must hold the model's objects.
  e.mode = EEditorMode::NONE;
  for (int x = 0; x < 9; ++x) Paint(View(e, x, 7));
  EXPECT_EQ(Written(e), before);
  // 1 lies within the allowed 0 to 2, and only x changes; y keeps its 0.
  EXPECT_TRUE(e.ChangePreX("1"));
  EXPECT_EQ(e.preMap, (Vector2Int{1, 0}));
}

TEST_F(EditorFixture, NextAndPreviousStageReloadTheEditor) {
  Open(5);
  // The fixture's content folder has no files for stages 6 and 4, so this also covers opening a
  // stage without one. The editor is fetched again after each reload instead of being kept in a
  // reference.
  MapEditor::GetInstance()->NextStage();
  engine::App::RunFrames(2);
  EXPECT_EQ(StageManager::StageNumber, 6);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), kEditorScene);
  MapEditor::GetInstance()->PreStage();
  // Both steps count although no frame runs between them: 6 goes to 4, not 5.
  MapEditor::GetInstance()->PreStage();
  engine::App::RunFrames(2);
  EXPECT_EQ(StageManager::StageNumber, 4);
  MapEditor::GetInstance()->GoMapSelectStage();
  engine::App::RunFrames(2);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), kEditorStageSelectScene);
}

TEST_F(EditorFixture, TheEditorWidensAPortraitWindow) {
  // Undoes the editor size that SetUp has set, so the scene has something to widen.
  engine::Screen::SetSize(540, 960);
  engine::SceneManager::LoadSceneImmediate(kEditorStageSelectScene);
  EXPECT_EQ(engine::Screen::width(), kEditorWindowWidth);
  EXPECT_EQ(engine::Screen::height(), kEditorWindowHeight);
}

TEST_F(EditorFixture, TheStageListOpensTheChosenStage) {
  engine::SceneManager::LoadSceneImmediate(kEditorStageSelectScene);
  engine::App::RunFrames(1);
  engine::GameObject* button = engine::GameObject::Find("EditorStage_12");
  ASSERT_NE(button, nullptr);
  // Invokes the click handler directly, so the test does not depend on where the button lies on
  // the screen.
  button->GetComponent<engine::ui::Button>()->onClick.Invoke();
  engine::App::RunFrames(2);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), kEditorScene);
  EXPECT_EQ(StageManager::StageNumber, 12);
  // The number alone could be right with nothing loaded; the 6 comes from the frozen stage 12's
  // own missions.
  EXPECT_EQ(MapEditor::GetInstance()->GetCountMissionObj(EID::BOX_COLOR), 6);
}
