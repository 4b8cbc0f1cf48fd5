// The stage panels and the selection lists of the editor.
#include "editor/EditorFixture.h"
#include "editor/EditorSelectPanels.h"
#include "editor/EditorStagePanels.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace {
// Looks the share up in the block panel's own list and returns the first entry of that kind. A
// kind without an entry gives -1, so it can't be mistaken for an entry at 0 percent.
int Percent(EID id) {
  for (const StageBlockInfo& s : EditorToggleManager::GetInstance()->StageBlockController->GetStageBlocks())
    if (s.blockInfo.ID == id) return s._isPersent;
  return -1;
}
}  // namespace

// Entry 0 is NORMAL and takes whatever the other entries leave of 100. Entries differ by kind and
// HP together, so OAK at HP 1 and OAK at HP 2 are separate rows.
TEST_F(EditorFixture, BlockMixKeepsNormalAsTheRest) {
  Open(5);  // NORMAL 100 in four colours
  EditorToggleManager& hub = Hub();
  auto& panel = *hub.StageBlockController;
  hub.SelectObjectID = EID::OAK;
  hub.SelectHP = 1;
  hub.StageBlockAdd();
  hub.StageBlockAdd();  // same kind and HP: one entry
  hub.SelectHP = 2;
  hub.StageBlockAdd();
  EXPECT_EQ(panel.entries.size(), 3u);
  hub.SelectObjectID = EID::JAM;  // not a spawn kind
  hub.StageBlockAdd();
  EXPECT_EQ(panel.entries.size(), 3u);

  // 100 - 60 leaves 40 for NORMAL; the OAK with HP 2 has no share yet.
  panel.entries[1]->BlockPersentChangeText("60");
  EXPECT_EQ(Percent(EID::NORMAL), 40);
  panel.entries[2]->BlockPersentChangeText("50");  // 110 in all: every field red, NORMAL keeps 40
  EXPECT_EQ(Percent(EID::NORMAL), 40);
  for (const auto& e : panel.entries) EXPECT_EQ(e->_persentInput->targetGraphic()->color(), engine::Color(1, 0, 0, 1));
  // The last entry goes first: removing entry 1 before it would shift the list and leave index 2
  // past the end.
  panel.entries[2]->DestroyStageBlock();
  panel.entries[1]->DestroyStageBlock();
  EXPECT_EQ(Percent(EID::NORMAL), 100);
  EXPECT_FALSE(panel.entries[0]->DestroyButton->activeSelf());  // NORMAL cannot be removed

  // 50 percent over four colours: four weights of 12.
  hub.SelectObjectID = EID::GIFTBOX;
  // SelectHP is still 2 from the OAK entries above.
  hub.SelectHP = 1;
  hub.StageBlockAdd();
  panel.entries[1]->BlockPersentChangeText("50");
  // The exported mix has one element per NORMAL colour, ahead of the GIFTBOX: 4 + 1 = 5. 50 / 4 is
  // cut to 12, so the four add up to 48 and not 50.
  std::vector<StageBlockInfo> mix = hub.GetStageBlock_Debug();
  ASSERT_EQ(mix.size(), 5u);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(mix[static_cast<size_t>(c)]._isPersent, 12);
  engine::Log::Capture cap;
  hub.SelectObjectID = EID::NONE;
  hub.StageBlockAdd();
  EXPECT_TRUE(cap.Contains("SelectObject ID = NONE Plase Select ObjectID"));
}

// A SubMap at (x, y) is listed as x * 10 + y, so (1, 0) appears as 10. A newly switched-on SubMap
// takes the next play order.
TEST_F(EditorFixture, SubMapSwitchesOrderAndMarkDuplicates) {
  MapEditor& e = Open(5);
  auto& panel = *Hub().StageMultiMapController;
  EditorMultiMapStatus& a = *panel.Find({0, 0});
  EditorMultiMapStatus& b = *panel.Find({1, 0});
  b._isToggle->SetIsOn(true);
  EXPECT_EQ(b.IsOrder(), 2);
  b.FieldValueChange("1");
  EXPECT_EQ(a._isToggle->targetGraphic()->color(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(b._isToggle->targetGraphic()->color(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(panel.GetMultiMapList(), (std::vector<int>{0, 10}));  // equal orders keep panel order
  // Orders 1 and 3 are distinct, and the gap is accepted. The check is on the other SubMap's
  // toggle: editing one order has to recolour all those it clashed with.
  b.FieldValueChange("3");
  EXPECT_EQ(a._isToggle->targetGraphic()->color(), engine::Color(1, 1, 1, 1));
  // Switching a SubMap off empties its cells at once.
  e.GetEditTile({10, 1})->SetTileKind(ETileKind::NORMAL);
  // SubMaps are nine cells wide, so x = 10 lies in the second column, SubMap (1, 0). The cell gets
  // both a kind and an object so that each can be seen to go.
  e.GetEditTile({10, 1})->InputBlock(EDepth::NORMAL, MakeBlock(EID::OAK, EColor::NONE, 1, 0));
  b._isToggle->SetIsOn(false);
  EXPECT_EQ(e.GetEditTile({10, 1})->TileKind(), ETileKind::VOID);
  EXPECT_FALSE(e.GetEditTile({10, 1})->IsExistBlock(EDepth::NORMAL));
  engine::Log::Capture cap;
  Hub().SetMultiMapSetting(123, 1);
  EXPECT_TRUE(cap.Contains("Fail intValue"));
}

TEST_F(EditorFixture, MoveSceneOpensATypedStageOnly) {
  Open(5);
  Hub().MoveScene("abc");
  Hub().MoveScene("0");
  // Frames run before the check, so that a scene change requested by either refused text would
  // have had time to show.
  engine::App::RunFrames(2);
  EXPECT_EQ(StageManager::StageNumber, 5);
  Hub().MoveScene("12");
  engine::App::RunFrames(2);
  EXPECT_EQ(StageManager::StageNumber, 12);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), kEditorScene);
}

TEST_F(EditorFixture, SelectionListsFollowTheKind) {
  MapEditor& e = Open(5);
  EditorToggleManager& hub = Hub();
  ToggleListControll& hp = *hub.SelectHPGroup;
  ToggleListControll& colors = *hub.SelectColorGroup;
  // Slot i of the HP list stands for HP i + 1, and -1 marks a slot that is not offered. The
  // selection moves to the first HP offered, here 2.
  hub.SetObjectID(EID::CLAM);  // two pictures, HP 1 not offered
  EXPECT_EQ(hp.OpenAndCloseObject[0]->_myStatus.Value, -1);
  EXPECT_EQ(hp.OpenAndCloseObject[1]->_myStatus.Value, 2);
  EXPECT_EQ(hub.SelectHP, 2);
  EXPECT_EQ(e.BlockINFO().HP, 2);
  // HP 2 would be valid for OAK too, yet the choice goes back to 1: picking a kind restarts the
  // selection.
  hub.SetObjectID(EID::OAK);  // three pictures
  EXPECT_EQ(hub.SelectHP, 1);
  EXPECT_EQ(hp.OpenAndCloseObject[2]->_myStatus.Value, 3);
  EXPECT_EQ(hp.OpenAndCloseObject[3]->_myStatus.Value, -1);
  hub.SetObjectID(EID::GLASS_COLOR);  // six colour rows
  EXPECT_EQ(colors.OpenAndCloseObject[5]->_myStatus.Value, static_cast<int>(EColor::ORANGE));
  EXPECT_EQ(e.PreColor(), EColor::RED);
  // For a kind with sides the colour list carries directions, so SelectColor holds an EDirection
  // value cast to EColor.
  hub.SetObjectID(EID::BARRICADE);  // four sides, UP first
  for (int i = 0; i < 4; ++i) EXPECT_EQ(colors.OpenAndCloseObject[static_cast<size_t>(i)]->_myStatus.Value, i);
  EXPECT_EQ(hub.SelectColor, static_cast<EColor>(EDirection::UP));
  // Gravity: four arrows, DOWN chosen.
  hub.SetintValue(static_cast<int>(EDirection::DOWN));
  // The value has to be set before this call, which takes the starting direction from it; the cell
  // kind below works the same way.
  hub.SetException(ExceptionList::IDGRAVITY);
  EXPECT_EQ(e.Mode(), EEditorMode::GRAVITY);
  EXPECT_EQ(e.DropDirection(), EDirection::DOWN);
  colors.ChangeObjectValueColorClicked(*colors.OpenAndCloseObject[1]);
  EXPECT_EQ(e.DropDirection(), EDirection::LEFT);
  // A cell kind shows only that kind.
  hub.SetintValue(static_cast<int>(ETileKind::LADDER));
  hub.SetException(ExceptionList::IDTILE);
  EXPECT_EQ(e.Mode(), EEditorMode::TILE);
  EXPECT_EQ(e.TileKind(), ETileKind::LADDER);
  int shown = 0;
  // Hidden rows hold -1, so counting values from 0 up gives the visible ones.
  for (const auto& t : colors.OpenAndCloseObject) shown += t->_myStatus.Value >= 0;
  EXPECT_EQ(shown, 1);
}

TEST_F(EditorFixture, RailPanelHandsOverItsRail) {
  MapEditor& e = Open(5);
  EditorToggleManager& hub = Hub();
  hub.SetObjectID(EID::RAIL);
  EditorRailItemController& rails = *hub.RailItemController;
  EXPECT_TRUE(rails.IsOpen());
  rails.ChangeText(*rails._powerInputField, "abc");  // letters read as 0
  rails.ChangeOrderButton(3);
  // Stops the test here if no rail was handed over, as the next lines dereference it.
  ASSERT_TRUE(e.PreRailProperty());
  EXPECT_EQ(e.PreRailProperty()->order, 3);
  EXPECT_EQ(e.PreRailProperty()->power, 0);
  EXPECT_EQ(rails._RailImages[1]->color(), engine::Color(0, 1, 0, 0.5f));
  rails._raileKind = 47;  // a rail cover, painted as an object
  // The kind was written straight into the field, so this call is what passes it on to the editor.
  // A cover then arrives as a plain object ID with HP 1, and the rail property is emptied.
  hub.LogMessage();
  EXPECT_FALSE(e.PreRailProperty());
  EXPECT_EQ(e.PreID(), EID::RAIL_COVER);
  EXPECT_EQ(e.BlockINFO().HP, 1);
  rails.CloseButton();
  EXPECT_FALSE(rails.IsOpen());
  EXPECT_EQ(e.PreID(), EID::NONE);
}

// For a tablet, HP carries the kind and ETC the turn.
TEST_F(EditorFixture, TabletPanelStartsAtKindZeroWithTheLastTurn) {
  MapEditor& e = Open(5);
  Hub().SetObjectID(EID::TABLET);
  TabletUI& tablets = *Hub().TabletController;
  EXPECT_TRUE(tablets.IsOpen());
  EXPECT_EQ(e.PreID(), EID::TABLET);
  EXPECT_EQ(e.BlockINFO().HP, 0);
  EXPECT_EQ(e.BlockINFO().ETC, 3);
  tablets.SelectObj(2);
  tablets.RotateObj(1);
  EXPECT_EQ(e.BlockINFO().HP, 2);
  EXPECT_EQ(e.BlockINFO().ETC, 1);
  // Turn 1 is drawn as 90 degrees about z.
  EXPECT_EQ(tablets.tabletTransforms[0]->localEulerAngles().z, 90);
  tablets.CloseUI();
  // Reopening puts the kind back from 2 to 0 but keeps turn 1, rather than the 3 seen on the first
  // opening.
  tablets.ActiveUI();
  EXPECT_EQ(e.BlockINFO().HP, 0);
  EXPECT_EQ(e.BlockINFO().ETC, 1);
}
