// The rhombus and colour bomb draw through an overlay child. The overlay templates keep their renderer on a
// child of their own; reading the root found none and then blanked the piece, which left a hole on the board.
#include <gtest/gtest.h>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "blocks/ItemInfo.h"
#include "blocks/SpecialOverlay.h"
#include "board/GameTile.h"
#include "board/StageBoard.h"
#include "board/TileManager.h"
#include "core/DynamicObjectPool.h"
#include "effects/DummyObject.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "play/StageManager.h"
#include "support/StageText.h"

namespace {
// Checks that pieces drawn through an overlay child really show a picture, and show it once. SetUp
// creates an empty board and each test builds its own stage on it, so Block finds nothing before
// Build. Overlay looks up the child carrying a DummyObject, and ExpectDrawn uses it to compare the
// overlay's sprite with the piece's own. The tests reach the overlay by three routes: the stage
// record, the queue of created items, and a direct SpecialOverlay::Attach.
class SpecialOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    board = StageBoard::Create({}, false);
  }
  void TearDown() override {
    // StageNumber is static and would otherwise carry over into the next test.
    StageManager::StageNumber = 0;
    engine::App::Reset();
  }
  GameBlock* Block(int x, int y) {
    GameTile* t = board.scene.tileManager->GetTileOrNull(x, y);
    return t ? t->NormalBlock() : nullptr;
  }
  static DummyObject* Overlay(GameBlock& b) {
    DummyObject* found = nullptr;
    for (int i = 0; i < b.transform().childCount(); ++i)
      if (auto* d = b.transform().GetChild(i)->gameObject().GetComponent<DummyObject>()) {
        // A second overlay is recorded as a failure but the scan goes on, so the last one found is
        // returned.
        EXPECT_EQ(found, nullptr) << "one overlay per piece";
        found = d;
      }
    return found;
  }
  // Something of the piece is drawn: the overlay's picture, or the piece's own.
  static void ExpectDrawn(GameBlock& b, const char* what) {
    DummyObject* overlay = Overlay(b);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_NE(overlay, nullptr) << what;
    ASSERT_TRUE(overlay->dummyRenderer) << what;
    EXPECT_NE(overlay->dummyRenderer->sprite(), nullptr) << what << ": the overlay draws nothing";
    EXPECT_EQ(b.Renderer()->sprite(), nullptr) << what << ": the piece's own picture would show twice";
    EXPECT_TRUE(overlay->gameObject().activeInHierarchy()) << what;
  }
  StageBoard board;
};
}  // namespace

TEST_F(SpecialOverlayTest, SpecialsPlacedByTheStageRecordAreDrawn) {
  StageMapData m = StageText(PlainRows());
  AddObject(m, {4, 4, EID::RHOMBUS, 0, EColor::RED, 1});
  AddObject(m, {2, 5, EID::COLOR_BOMB, 0, EColor::NONE, 1});
  ASSERT_TRUE(board.Build(m));
  GameBlock* rhombus = Block(4, 4);
  GameBlock* colourBomb = Block(2, 5);
  ASSERT_TRUE(rhombus && colourBomb);
  ASSERT_EQ(rhombus->ID(), EID::RHOMBUS);
  ExpectDrawn(*rhombus, "rhombus");
  ExpectDrawn(*colourBomb, "colour bomb");
}

TEST_F(SpecialOverlayTest, ASpecialMadeByAMatchIsDrawnAndReplacesAnOldOverlay) {
  ASSERT_TRUE(board.Build(StageText(PlainRows())));
  GameBlock* b = Block(3, 3);
  ASSERT_NE(b, nullptr);
  const auto* plain = b->Renderer()->sprite().get();
  ASSERT_NE(plain, nullptr);
  for (EID kind : {EID::RHOMBUS, EID::COLOR_BOMB}) {
    // Turning the block plain again lets the same piece go through both kinds. If the rhombus
    // overlay outlived the second round beside the new one, Overlay would report two.
    b->Setting(b->Color(), EID::NORMAL, 1, 0);
    b->ApplySprite();
    ItemInfo item(b);
    item.ID = kind;
    board.scene.blockManager->AddCreateItem(item);
    // AddCreateItem only queues the item; the block has its new ID once CreateSpecialBlock has
    // run.
    board.scene.blockManager->CreateSpecialBlock();
    ASSERT_EQ(b->ID(), kind);
    ExpectDrawn(*b, EIDName(kind).data());
  }
  // The rhombus overlay draws the piece's own rhombus picture, not the template's blank.
  b->Setting(b->Color(), EID::RHOMBUS, 1, 0);
  b->ApplySprite();
  // The picture has to be read before Attach, because a piece with an overlay no longer holds a
  // sprite of its own.
  const auto* rhombusPicture = b->Renderer()->sprite().get();
  ASSERT_NE(SpecialOverlay::Attach(*b, false), nullptr);
  // Comparing after a frame also catches a picture that is replaced while the frame runs.
  engine::App::RunFrame();
  EXPECT_EQ(Overlay(*b)->dummyRenderer->sprite().get(), rhombusPicture);
  EXPECT_NE(rhombusPicture, plain);
}

TEST_F(SpecialOverlayTest, WithoutAnOverlayCopyThePieceKeepsItsOwnPicture) {
  ASSERT_TRUE(board.Build(StageText(PlainRows())));
  GameBlock* b = Block(1, 1);
  ASSERT_NE(b, nullptr);
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  // Renaming the pool's entry makes the overlay impossible to find by name, so Attach returns null
  // and the piece must keep its sprite instead of going blank.
  for (auto& name : pool->_objectPrefabs)
    if (name == "CircleBombDummy") name = "CircleBombDummy (gone)";
  b->Setting(b->Color(), EID::RHOMBUS, 1, 0);
  b->ApplySprite();
  EXPECT_EQ(SpecialOverlay::Attach(*b, false), nullptr);
  EXPECT_NE(b->Renderer()->sprite(), nullptr);
}

TEST_F(SpecialOverlayTest, TheSpecialSpawnMarkerShowsItsPicture) {
  StageMapData m = StageText(PlainRows());
  AddObject(m, {5, 0, EID::SPECIAL_TILE, 3, EColor::NONE, 1});
  ASSERT_TRUE(board.Build(m));
  // The marker is kept in etcObjects rather than as a block on the tile, and the one added above
  // is the only entry.
  ASSERT_EQ(board.scene.tileManager->etcObjects.size(), 1u);
  auto* r = board.scene.tileManager->etcObjects[0]->GetComponentInChildren<engine::SpriteRenderer>(true);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->sprite(), nullptr);
}
