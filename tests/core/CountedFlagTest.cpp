#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/CountedFlag.h"

namespace {
using Flag = CountedFlag<struct TestFlags>;
using Counter = CountedFlag<struct TestCounters, int>;

// Every way a flag is made, changed, copied or destroyed keeps the count of set ones exact.
TEST(CountedFlag, CountFollowsEveryChange) {
  ASSERT_EQ(Flag::Set(), 0);
  {
    Flag a;
    Flag b = true;
    EXPECT_EQ(Flag::Set(), 1);
    a = true;
    a = true;  // setting a set flag again counts once
    EXPECT_EQ(Flag::Set(), 2);
    b = false;
    b = false;
    EXPECT_EQ(Flag::Set(), 1);
    Flag c = a;  // a copy of a set flag is one more
    EXPECT_EQ(Flag::Set(), 2);
    c = b;
    EXPECT_EQ(Flag::Set(), 1);
    EXPECT_TRUE(a);
    EXPECT_FALSE(c);
    std::vector<Flag> many(5, Flag(true));
    EXPECT_EQ(Flag::Set(), 6);
    many.resize(2);
    EXPECT_EQ(Flag::Set(), 3);
    auto owned = std::make_unique<Flag>(true);
    EXPECT_EQ(Flag::Set(), 4);
    owned.reset();
    EXPECT_EQ(Flag::Set(), 3);
  }
  EXPECT_EQ(Flag::Set(), 0);
}

// The change count moves with every change of value (and every set flag made or gone), never with a write
// of the value already there.
TEST(CountedFlag, ChangeCountMovesOnlyWithAChange) {
  using Watched = CountedFlag<struct WatchedFlags>;
  uint64_t last = Watched::Changes();
  auto moved = [&] {
    const uint64_t now = Watched::Changes();
    const bool m = now != last;
    last = now;
    return m;
  };
  Watched a;
  EXPECT_FALSE(moved());
  a = false;
  EXPECT_FALSE(moved());
  a = true;
  EXPECT_TRUE(moved());
  a = true;
  EXPECT_FALSE(moved());
  a = false;
  EXPECT_TRUE(moved());
  {
    Watched b = true;
    EXPECT_TRUE(moved());
  }
  EXPECT_TRUE(moved());   // a set one gone
  {
    Watched c = false;
  }
  EXPECT_FALSE(moved());
}

TEST(CountedFlag, CounterCountsTheNonZeroOnes) {
  ASSERT_EQ(Counter::Set(), 0);
  {
    Counter n = 0;
    ++n;
    ++n;
    EXPECT_EQ(n, 2);
    EXPECT_EQ(Counter::Set(), 1);
    --n;
    EXPECT_EQ(Counter::Set(), 1);
    --n;
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Counter::Set(), 0);
    n = 3;
    EXPECT_EQ(Counter::Set(), 1);
  }
  EXPECT_EQ(Counter::Set(), 0);
}
}  // namespace
