/*
 * Checks the fixed tables that describe block ids: their kinds, jam standing, item codes and
 * names. The expectations are written out by hand and compared with every id, so a change to a
 * table must be made here too. List order, gaps in the numbering and failed name lookups are
 * checked as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/EBlockKind.h"
#include "core/EColor.h"
#include "core/EDepth.h"
#include "core/EID.h"
#include "core/EItem.h"

TEST(BlockIdentity, EveryIdHasItsKindAndJamStanding) {
  const std::set<EID> bombs = {EID::HORIZONTAL, EID::VERTICAL, EID::RHOMBUS, EID::X, EID::COLOR_BOMB, EID::FISH};
  const std::set<EID> obstacles = {EID::OAK,       EID::BOX,          EID::BOX_COLOR,      EID::GLASS_COLOR,
                                   EID::LAVA,      EID::ICE,          EID::BIG_SIDE,       EID::BIG_SIDE_COLOR,
                                   EID::BIG_SIDE_DIRECTION, EID::JAIL, EID::TIMEBOMB_ICE, EID::TIMEBOMB_LAVA,
                                   EID::SHIELD,    EID::ACTINIARIA,   EID::CLAM,           EID::BANDAGE,
                                   EID::CONNECTION};
  // Jam standing is independent of kind: GIFTBOX and CHAMELEON are listed here but are no
  // obstacles, while TIMEBOMB_ICE is an obstacle and not listed.
  const std::set<EID> jamHaters = {EID::BOX,  EID::OAK,     EID::ICE,     EID::BOX_COLOR, EID::GLASS_COLOR,
                                   EID::LAVA, EID::JAIL,    EID::BANDAGE, EID::GIFTBOX,   EID::CHAMELEON,
                                   EID::SHIELD, EID::CLAM,  EID::CONNECTION};
  int count = 0;
  for (EID id : kAllEIDs) {
    ++count;
    // An id in none of the sets is expected to be NONE, so a new bomb or obstacle must be added to
    // its set above.
    EBlockKind want = id == EID::NORMAL        ? EBlockKind::NORMAL
                      : bombs.count(id)        ? EBlockKind::BOMB
                      : obstacles.count(id)    ? EBlockKind::OBSTACLE
                                               : EBlockKind::NONE;
    EXPECT_EQ(BlockKindOf(id), want) << EIDName(id);
    EXPECT_EQ(IsJamHaterId(id), jamHaters.count(id) == 1) << EIDName(id);
  }
  // The ranges add up as 1 + 28 + 23 = 52.
  EXPECT_EQ(count, 52);  // -1, 0..27, 32..54
  EXPECT_EQ(kBlockKindLists[2].ids.size(), 17u);
  // Insertion order matters to the move finder.
  EXPECT_EQ(kBlockKindLists[1].ids[2], EID::X);
  EXPECT_EQ(kBlockKindLists[2].ids[0], EID::OAK);
}

TEST(BlockIdentity, JamHatersAndBigObjects) {
  EXPECT_FALSE(IsJamHaterId(EID::JAM));
  EXPECT_FALSE(IsJamHaterId(EID::METAL_BOX));
  EXPECT_TRUE(IsJamHaterId(EID::GIFTBOX));
  EXPECT_TRUE(IsJamHaterId(EID::CONNECTION));
  EXPECT_EQ(kBigObjects[3].id, EID::GEAR);
  EXPECT_EQ(kBigObjects[3].width, 3);
  for (const auto& b : kBigObjects) EXPECT_NE(b.id, EID::TABLET);
}

TEST(BlockIdentity, ItemCodesAreDistinctPowersOfFour) {
  std::set<int> seen;
  for (int i = 0; i <= 6; ++i) {
    EID id = static_cast<EID>(i);
    ASSERT_TRUE(HasItemCode(id));
    int code = static_cast<int>(ItemCodeOf(id));
    EXPECT_TRUE(seen.insert(code).second);
    EXPECT_EQ(EIDOfItem(ItemCodeOf(id)), id);
  }
  EXPECT_EQ(static_cast<int>(ItemCodeOf(EID::NORMAL)), 4096);
  EXPECT_FALSE(HasItemCode(EID::GIFTBOX));
  EXPECT_FALSE(HasItemCode(EID::NONE));
  // Pair sums never collide.
  std::set<int> sums;
  // In base 4 the sum of two powers of four shows either two digits 1 or one digit 2, so it
  // identifies its pair: 4 + 16 = 20, 4 + 4 = 8.
  for (int a : seen)
    for (int b : seen) {
      // Takes each pair once; otherwise a + b and b + a would count as a collision.
      if (a <= b) {
        EXPECT_TRUE(sums.insert(a + b).second) << a << "+" << b;
      }
    }
}

TEST(BlockIdentity, NamesRoundTripExactly) {
  for (EID id : kAllEIDs) EXPECT_EQ(EIDFromName(EIDName(id)), id);
  for (EDepth d : kAllDepths) EXPECT_EQ(EDepthFromName(EDepthName(d)), d);
  // Lookups are exact: a different case or a trailing space gives nullopt.
  EXPECT_EQ(EIDFromName("jam"), std::nullopt);
  EXPECT_EQ(EIDFromName("JAM "), std::nullopt);
  EXPECT_EQ(EDepthFromName("Top"), std::nullopt);
  EXPECT_EQ(EColorFromName("PURPLE"), EColor::PURPLE);
  // 28 and 55 lie just past the ends of the two id ranges, and 30 below falls in the gap between
  // them.
  EXPECT_FALSE(IsEIDValue(28));
  EXPECT_FALSE(IsEIDValue(55));
  EXPECT_TRUE(IsEIDValue(-1));
  EXPECT_EQ(EIDName(static_cast<EID>(30)), "");
}
