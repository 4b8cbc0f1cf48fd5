// Piece pictures by kind, colour and hit points, with the fallbacks of the sprite table.
#include <gtest/gtest.h>

#include "blocks/SpriteContainer.h"
#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"

namespace {
using SpritePtr = SpriteContainer::SpritePtr;

// Each test gets a new container and four loaded pictures, which the cases name by index: pic[0]
// is red, pic[1] yellow, pic[2] green and pic[3] blue. The order of names in SetUp is therefore
// part of every expectation below.
class Sprites : public ::testing::Test {
 protected:
  void SetUp() override {
    container = &engine::CreateObject("SpriteContainer").AddComponent<SpriteContainer>();
    for (const char* n : {"Blocks/NORMAL_RED", "Blocks/NORMAL_YELLOW", "Blocks/NORMAL_GREEN", "Blocks/NORMAL_BLUE"})
      pic.push_back(engine::Resources::LoadSprite(n));
    // A null picture would equal the "no picture" answer that some cases expect. A failed ASSERT
    // in SetUp also keeps the test body from running, so pic is never indexed with a missing
    // sprite.
    for (auto& p : pic) ASSERT_TRUE(p);
  }
  void TearDown() override { engine::App::Reset(); }
  SpriteContainer* container = nullptr;
  std::vector<SpritePtr> pic;
};
}  // namespace

TEST_F(Sprites, HitPointsPickThePictureAndFallBackToTheFirst) {
  // Hit points n pick the picture at index n - 1, held within the list: 3 gives pic[2], 4 is past
  // the end and also gives pic[2], and 0 gives pic[0].
  container->list.push_back({EID::BOX, {{EColor::NONE, {pic[0], pic[1], pic[2]}}}});
  // There is no ORANGE row and no NONE row here, so ORANGE falls back to the first row, which is
  // the red one. Swapping the two rows would change that answer to pic[3].
  container->list.push_back({EID::NORMAL, {{EColor::RED, {pic[0]}}, {EColor::BLUE, {pic[3]}}}});
  // pic[3] is expected in no BOX case, so a lookup that let this second entry win would fail at
  // once.
  container->list.push_back({EID::BOX, {{EColor::NONE, {pic[3], pic[3], pic[3]}}}});   // later entries never used
  struct Case { EID id; EColor color; int hp; SpritePtr want; };
  const Case cases[] = {
      {EID::BOX, EColor::NONE, 3, pic[2]},    {EID::BOX, EColor::NONE, 1, pic[0]},
      {EID::BOX, EColor::NONE, 4, pic[2]},    // beyond the list: the last picture
      {EID::BOX, EColor::NONE, 0, pic[0]},
      {EID::BOX, EColor::RED, 2, pic[0]},     // no row of that colour
      {EID::NORMAL, EColor::BLUE, 1, pic[3]}, {EID::NORMAL, EColor::ORANGE, 1, pic[0]},
      {EID::ICE, EColor::NONE, 1, nullptr},   // no entry: no picture
  };
  for (const auto& c : cases)
    EXPECT_EQ(container->GetSpriteOrNull(c.id, c.color, c.hp), c.want) << EIDName(c.id) << " hp " << c.hp;
  // Unlike the picture lookup, this call also takes in the second BOX entry: two entries with one
  // row each make 2.
  EXPECT_EQ(container->GetCountOfContainer(EID::BOX).size(), 2u);   // every row of every entry
}

TEST_F(Sprites, AnEntryWithoutPicturesGivesNothing) {
  // The two entries are empty in different ways: LAVA has no colour row at all, while ICE has its
  // row but no pictures in it. Both must end in null, without an index into an empty list.
  container->list.push_back({EID::LAVA, {}});
  container->list.push_back({EID::ICE, {{EColor::NONE, {}}}});
  engine::Log::Capture log;
  EXPECT_EQ(container->GetSpriteOrNull(EID::LAVA, EColor::NONE, 1), nullptr);
  EXPECT_EQ(container->GetSpriteOrNull(EID::ICE, EColor::NONE, 2), nullptr);
  EXPECT_TRUE(log.Contains("has no first picture"));
}

TEST_F(Sprites, MissionIconsLastEntryWinsElseThePiecePicture) {
  container->list.push_back({EID::GOLD, {{EColor::RED, {pic[1]}}}});
  // Here the later entry of an id wins, the reverse of the piece list: JAM gives pic[2], not
  // pic[0]. GOLD is listed with a null picture, which counts as none, so its piece picture pic[1]
  // is used. BOX is in neither table and stays null.
  container->MissionImages = {{EID::JAM, pic[0]}, {EID::JAM, pic[2]}, {EID::GOLD, nullptr}};
  EXPECT_EQ(container->GetMissionImage(EID::JAM), pic[2]);
  EXPECT_EQ(container->GetMissionImage(EID::GOLD), pic[1]);
  EXPECT_EQ(container->GetMissionImage(static_cast<int>(EID::JAM)), pic[2]);
  EXPECT_EQ(container->GetMissionImage(EID::BOX), nullptr);
}

TEST_F(Sprites, TileSpritesAlternateAndWorldMapByName) {
  container->tileSprites = {pic[0], pic[1]};
  // Odd indices give the second image and even ones the first. The index -1 is there because in
  // C++ -1 % 2 is -1, so a bare remainder would read before the start of the list.
  EXPECT_EQ(container->GetTileSprite(7), pic[1]);
  EXPECT_EQ(container->GetTileSprite(-1), pic[1]);
  EXPECT_EQ(container->GetTileSprite(4), pic[0]);
  container->tileSprites = {pic[3]};   // scene data short of one image: no crash, one log line
  engine::Log::Capture log;
  EXPECT_EQ(container->GetTileSprite(1), pic[3]);
  EXPECT_TRUE(log.Contains("fewer than two floor images"));
  container->worldMapObjectSprite = {pic[0], pic[1]};
  EXPECT_EQ(container->GetWorldMapObjectImageOrNull(pic[1]->name()), pic[1]);
  EXPECT_EQ(container->GetWorldMapObjectImageOrNull("nothing"), nullptr);
}

TEST_F(Sprites, PieceTableOfTheArt) {
  engine::Log::Capture log;
  // Faults inside a readable table are logged and the load still returns true: the PINK row and
  // the WOBBLE kind are left out and the good RED row stays. Only text that can't be parsed at
  // all, as in the last line of the test, makes it return false.
  ASSERT_TRUE(container->LoadPieceTable(R"({"NORMAL": [{"color": "RED", "hp": ["Blocks/NORMAL_RED"]},
                                                       {"color": "PINK", "hp": ["Blocks/NORMAL_RED"]}],
                                             "WOBBLE": [], "BOX": [{"color": "NONE", "hp": ["Blocks/none_such"]}]})"));
  EXPECT_EQ(container->GetSpriteOrNull(EID::NORMAL, EColor::RED, 1), pic[0]);
  EXPECT_EQ(container->GetCountOfContainer(EID::NORMAL).size(), 1u);
  EXPECT_TRUE(log.Contains("unknown kind \"WOBBLE\""));
  EXPECT_TRUE(log.Contains("unknown colour \"PINK\""));
  EXPECT_TRUE(log.Contains("missing sprite Blocks/none_such"));   // shown as the placeholder
  EXPECT_FALSE(container->LoadPieceTable("not json"));
}

// Every board scene loads the same table again: each load answers from the sprites as the cache has them now,
// and a table with faults says so every time.
TEST_F(Sprites, EachPieceTableLoadSeesTheTableAndTheSpritesAsTheyAreNow) {
  const std::string red = R"({"NORMAL": [{"color": "RED", "hp": ["Blocks/NORMAL_RED"]}]})";
  const std::string blue = R"({"NORMAL": [{"color": "RED", "hp": ["Blocks/NORMAL_BLUE"]}]})";
  const std::string pink = R"({"NORMAL": [{"color": "RED", "hp": ["Blocks/NORMAL_RED"]}, {"color": "PINK", "hp": []}]})";
  struct Step {
    // Points at the strings declared above, which must outlive the steps.
    const std::string* table;
    bool clearSprites;     // the sprite cache emptied before the load
    const char* picture;   // what NORMAL RED shows afterwards
    int pinkLines;
  };
  // The order matters. The blue step would fail if the result of an earlier load were reused, the
  // third if the table kept sprites from before the cache was emptied, and the second pink step if
  // a table seen before were not reported again.
  const Step steps[] = {
      {&red, false, "Blocks/NORMAL_RED", 0},  {&red, false, "Blocks/NORMAL_RED", 0},
      {&red, true, "Blocks/NORMAL_RED", 0},   {&blue, false, "Blocks/NORMAL_BLUE", 0},
      {&red, false, "Blocks/NORMAL_RED", 0},  {&pink, false, "Blocks/NORMAL_RED", 1},
      {&pink, false, "Blocks/NORMAL_RED", 1}, {&red, false, "Blocks/NORMAL_RED", 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(*s.table);
    if (s.clearSprites) engine::Sprite::ClearCache();
    // The first entry of an id wins, so one left over from the previous step could answer in place
    // of the table just loaded.
    container->list.clear();
    // A new capture for each step, so the count below covers this one load and not the sum of all
    // so far.
    engine::Log::Capture log;
    ASSERT_TRUE(container->LoadPieceTable(*s.table));
    // The expected sprite is fetched after the table load, so that both sides come from the cache
    // as it stands after any clearing.
    EXPECT_EQ(container->GetSpriteOrNull(EID::NORMAL, EColor::RED, 1), engine::Resources::LoadSprite(s.picture));
    EXPECT_EQ(log.Count("unknown colour \"PINK\""), s.pinkLines);
  }
}
