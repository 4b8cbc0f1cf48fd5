/*
 * Checks how records declared with ENGINE_RECORD are read from and written to JSON. A member that
 * is missing, of the wrong type or out of range keeps its default while the rest of the record is
 * still read; only text that is not a JSON object gives no record at all. Writing follows the
 * declared order.
 */
#include <gtest/gtest.h>

#include "engine/io/Json.h"

namespace {
// The gap between 0 and 7 shows that an enum is stored by its value, not by its position.
enum class Kind { A = 0, B = 7 };
struct Inner {
  int hp = 1;
  std::string name = "x";
};
ENGINE_RECORD(Inner, hp, name)
struct Outer {
  int count = 5;
  float speed = 0.5f;
  bool on = false;
  Kind kind = Kind::A;
  std::vector<int> codes;
  Inner inner;
  std::vector<Inner> list;
};
ENGINE_RECORD(Outer, count, speed, on, kind, codes, inner, list)
struct Wide {
  int64_t big = 1;
  uint64_t ubig = 1;
};
ENGINE_RECORD(Wide, big, ubig)
}  // namespace

TEST(JsonRecord, MissingAndMistypedMembersKeepDefaults) {
  engine::Log::Capture cap;
  // Two members are of the wrong type: count, and codes, where the single "z" rejects the whole
  // array. Missing members such as speed are not logged.
  auto r = engine::ParseRecord<Outer>(R"({"count":"nine","on":true,"kind":7,"codes":[1,2,"z"],"inner":{"hp":3}})", "t");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->count, 5);
  EXPECT_TRUE(r->on);
  EXPECT_EQ(r->kind, Kind::B);
  EXPECT_TRUE(r->codes.empty());
  EXPECT_EQ(r->inner.hp, 3);
  EXPECT_EQ(r->inner.name, "x");
  EXPECT_EQ(cap.Count("has the wrong type"), 2);
}

TEST(JsonRecord, NumbersOutOfTheFieldsRangeKeepDefaults) {
  struct Case {
    const char* json;
    int count;
    float speed;
  };
  for (const Case& c : {Case{R"({"count":18446744073709551615})", 5, 0.5f},  // 2^64-1 must not wrap to -1
                        Case{R"({"count":2147483648})", 5, 0.5f}, Case{R"({"count":-2147483649})", 5, 0.5f},
                        Case{R"({"count":2147483647.0})", 2147483647, 0.5f}, Case{R"({"count":3.5})", 5, 0.5f},
                        Case{R"({"speed":1e300})", 5, 0.5f}, Case{R"({"speed":-1e39})", 5, 0.5f},
                        Case{R"({"speed":2})", 5, 2.0f}}) {
    engine::Log::Capture cap;
    auto r = engine::ParseRecord<Outer>(c.json, "n");
    ASSERT_TRUE(r) << c.json;
    EXPECT_EQ(r->count, c.count) << c.json;
    EXPECT_EQ(r->speed, c.speed) << c.json;
    // A case that expects both defaults is one whose number was refused, so it must log once. For
    // this to hold, an accepted case has to change at least one of the two.
    EXPECT_EQ(cap.Count("has the wrong type"), c.count == 5 && c.speed == 0.5f ? 1 : 0) << c.json;
  }
  // 2^63 and 2^64 are each one past the largest value of their field, and -1 cannot go into an
  // unsigned one.
  for (const char* json : {R"({"big":9223372036854775808.0,"ubig":18446744073709551616.0})",
                           R"({"big":9223372036854775808,"ubig":-1})"}) {
    auto w = engine::ParseRecord<Wide>(json, "w");
    ASSERT_TRUE(w) << json;
    EXPECT_EQ(w->big, 1) << json;
    EXPECT_EQ(w->ubig, 1u) << json;
  }
}

TEST(JsonRecord, BadTextGivesNothing) {
  engine::Log::Capture cap;
  EXPECT_FALSE(engine::ParseRecord<Outer>("{not json", "bad"));
  EXPECT_FALSE(engine::ParseRecord<Outer>("[1,2]", "arr"));
  EXPECT_TRUE(cap.Contains("bad: not valid JSON"));
}

TEST(JsonRecord, WritesCompactInDeclaredOrder) {
  Outer o;
  o.codes = {300030, 31};
  // 0.1f must come out as 0.1, not as the longer digits of its double value.
  o.speed = 0.1f;
  o.list = {Inner{2, "b"}};
  EXPECT_EQ(engine::WriteRecord(o),
            R"({"count":5,"speed":0.1,"on":false,"kind":0,"codes":[300030,31],"inner":{"hp":1,"name":"x"},"list":[{"hp":2,"name":"b"}]})");
  auto back = engine::ParseRecord<Outer>(engine::WriteRecord(o), "rt");
  ASSERT_TRUE(back);
  // Outer has no operator==, so the round trip is compared as text.
  EXPECT_EQ(engine::WriteRecord(*back), engine::WriteRecord(o));
}
