/*
 * Checks a preference store that writes a digest and a key index beside each value and gives back
 * the caller's default when they no longer agree. Writes are accepted only once the keys are
 * installed, so the guarded fixture installs them in SetUp, while the tests on the plain profile
 * fixture cover missing keys and loading through a profile. Values mostly go in through
 * EncryptedPlayerPrefs, are altered through the raw Prefs entries, and are read back through the
 * store. The last tests follow the same rules up into PlayerData and the log.
 */
#include <gtest/gtest.h>

#include <set>

#include "ProfileTestSupport.h"
#include "engine/core/Random.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

using engine::Prefs;
using profile_test::ProfileTest;

namespace {

// The fixture's constants: private key "TestKey0123456789abc", keys Alpha001 Bravo002 Char003 Delt004 Echo005.
class GuardedStoreTest : public ProfileTest {
 protected:
  // The resource directory is switched before the configured keys are fetched, so they come from
  // the fixture and match the digests in kVectors. A failed ASSERT_TRUE here makes gtest skip the
  // test body, so no guarded test runs without keys.
  void SetUp() override {
    ProfileTest::SetUp();
    engine::Paths::SetResDir(std::string(LUMORIA_TEST_FIXTURES) + "/profile-res");
    EncryptedPlayerPrefs::Reset();
    auto keys = EncryptedPlayerPrefs::ConfiguredKeys();
    ASSERT_TRUE(keys);
    EncryptedPlayerPrefs::InstallKeys(*keys);
  }
};

// Check values computed outside the game: md5 of "<type>_<private key>_<keys[i]>_<value text>".
struct Vector {
  const char* type;
  int index;
  const char* text;
  const char* md5;
};
// The first five rows must stay the int 5 digests in order of key index, because
// WritesStoreTheDigestOfTheDrawnKey looks up kVectors[index] with the index the store drew. Float
// rows hold the value in thousandths, rounded down: "1234" is the text for 1.2345.
const Vector kVectors[] = {
    {"int", 0, "5", "d1838bc83a1fedb6ef27f9d1fc9ecb5c"},
    {"int", 1, "5", "30a753376a4e6064ccf7f4f42abe6986"},
    {"int", 2, "5", "cd36e2a9f3ecf06a97f5b7c738a352b4"},
    {"int", 3, "5", "7a369d65c29b150c6de3cf57603fc9c1"},
    {"int", 4, "5", "189b01553ce435f994fb8bfb8e7c4735"},
    {"int", 2, "-17", "6882631ea2c366bef9dd08dea259ef54"},
    {"int", 4, "0", "d9581334d8fc1e119052154fe96d4657"},
    {"float", 1, "1234", "6d0f9592e3e4efb765537cb1690bfb2b"},
    {"float", 3, "-2", "067ef97875ea80786da0ce4683e942de"},
    {"float", 0, "3000000000000", "6392fd24b9ade3d2b25aad18d1394f11"},
    {"string", 2, "", "063d8d1172bf4ee79c11a3f3a96ba3dc"},
    {"string", 4, "h\xc3\xa9llo", "8b436d466320dee07db704263f97f7b0"},
};

TEST_F(GuardedStoreTest, Md5MatchesKnownDigests) {
  EXPECT_EQ(EncryptedPlayerPrefs::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(EncryptedPlayerPrefs::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// Writes the index and digest straight into Prefs, so CheckEncryption is measured against outside
// values and not against digests the store made itself. No value is stored under k; type and text
// are passed in as arguments.
TEST_F(GuardedStoreTest, StoredCheckValuesAgreeWithHandComputedDigests) {
  for (const auto& v : kVectors) {
    SCOPED_TRACE(std::string(v.type) + " " + v.text + " key " + std::to_string(v.index));
    std::string key = "k";
    Prefs::SetInt(key + "_used_key", v.index);
    Prefs::SetString(key + "_encryption_check", v.md5);
    EXPECT_TRUE(EncryptedPlayerPrefs::CheckEncryption(key, v.type, v.text));
    // One digit off fails.
    std::string wrong = v.md5;
    // The new digit differs from the old one in either case: a leading 0 becomes 1 and anything
    // else becomes 0.
    wrong[0] = wrong[0] == '0' ? '1' : '0';
    Prefs::SetString(key + "_encryption_check", wrong);
    EXPECT_FALSE(EncryptedPlayerPrefs::CheckEncryption(key, v.type, v.text));
  }
}

TEST_F(GuardedStoreTest, WritesStoreTheDigestOfTheDrawnKey) {
  EncryptedPlayerPrefs::SetInt("gold", 5);
  // The store picks the key itself, so the index is read back. The two range checks are fatal
  // because index is used as an array subscript below.
  int index = Prefs::GetInt("gold_used_key", -1);
  ASSERT_GE(index, 0);
  ASSERT_LT(index, 5);
  EXPECT_EQ(Prefs::GetString("gold_encryption_check"), kVectors[index].md5);
  EXPECT_EQ(Prefs::GetInt("gold"), 5);

  EncryptedPlayerPrefs::SetFloat("f", 1.2345f);
  EXPECT_EQ(EncryptedPlayerPrefs::GetFloat("f", -1), 1.2345f);
  EncryptedPlayerPrefs::SetString("s", "h\xc3\xa9llo");
  EXPECT_EQ(EncryptedPlayerPrefs::GetString("s", "default"), "h\xc3\xa9llo");
}

TEST_F(GuardedStoreTest, FloatTextIsFloorOfThousandthsIn64Bits) {
  EXPECT_EQ(EncryptedPlayerPrefs::FloatText(1.2345f), "1234");
  // Rounding goes down, not toward zero: -0.0015 times 1000 is -1.5, which gives -2 where a cast
  // to an integer would give -1.
  EXPECT_EQ(EncryptedPlayerPrefs::FloatText(-0.0015f), "-2");
  EXPECT_EQ(EncryptedPlayerPrefs::FloatText(0.0f), "0");
  EXPECT_EQ(EncryptedPlayerPrefs::FloatText(-0.0f), "0");
  // floor(value * 1000) past the int range: no overflow, the exact whole number.
  EXPECT_EQ(EncryptedPlayerPrefs::FloatText(3.0e9f), "3000000000000");
  EXPECT_EQ(EncryptedPlayerPrefs::FloatText(-3.0e9f), "-3000000000000");
  EncryptedPlayerPrefs::SetFloat("big", 3.0e9f);
  EXPECT_EQ(EncryptedPlayerPrefs::GetFloat("big", 1), 3.0e9f);
}

TEST_F(GuardedStoreTest, ReadsOfValuesNeverWrittenGiveTheDefault) {
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("nothing", 42), 42);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("nothing"), 0);
  EXPECT_EQ(EncryptedPlayerPrefs::GetFloat("nothing", 2.5f), 2.5f);
  EXPECT_EQ(EncryptedPlayerPrefs::GetString("nothing", "x"), "x");
  // An empty string written through the store is a value, not a missing one.
  EncryptedPlayerPrefs::SetString("empty", "");
  EXPECT_EQ(EncryptedPlayerPrefs::GetString("empty", "x"), "");
}

// Each way of tampering with one key makes that key read its default; the neighbour is unaffected.
TEST_F(GuardedStoreTest, TamperingReadsTheDefaultForThatKeyOnly) {
  struct Case {
    const char* what;
    void (*tamper)();
  };
  // Captureless lambdas convert to the plain function pointer in Case, which is why the key names
  // are fixed inside them. Indices 7 and -1 lie on either side of the valid 0 to 4, while the
  // moved index stays valid (4 wraps to 0) but selects another key string, so the stored digest no
  // longer matches.
  const Case cases[] = {
      {"value changed", [] { Prefs::SetInt("a", 6); }},
      {"check deleted", [] { Prefs::DeleteKey("a_encryption_check"); }},
      {"check altered", [] { Prefs::SetString("a_encryption_check", std::string(32, '0')); }},
      {"key index 7", [] { Prefs::SetInt("a_used_key", 7); }},
      {"key index -1", [] { Prefs::SetInt("a_used_key", -1); }},
      {"key index moved", [] { Prefs::SetInt("a_used_key", (Prefs::GetInt("a_used_key") + 1) % 5); }},
      {"value retyped", [] { Prefs::SetString("a", "5"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EncryptedPlayerPrefs::SetInt("a", 5);
    EncryptedPlayerPrefs::SetInt("b", 8);
    c.tamper();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("a", -1), -1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("b", -1), 8);
    // HasKey reports presence, not validity: a damaged entry still counts as there even though its
    // read gives the default.
    EXPECT_TRUE(EncryptedPlayerPrefs::HasKey("a"));
  }
  // A failed read rewrites nothing; a write through the store makes the key good again.
  Prefs::SetInt("a", 6);
  EncryptedPlayerPrefs::GetInt("a", -1);
  EXPECT_EQ(Prefs::GetInt("a"), 6);
  EncryptedPlayerPrefs::SetInt("a", 6);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("a", -1), 6);
}

// A stored 0 whose value goes missing or unreadable must not pass as 0 against its own check value.
TEST_F(GuardedStoreTest, MissingOrUnreadableValueReadsTheDefaultEvenWhenItWasZero) {
  const std::pair<const char*, void (*)()> cases[] = {
      {"value deleted", [] { Prefs::DeleteKey("z"); }},
      {"value retyped", [] { Prefs::SetString("z", "x"); }},
      {"value made float", [] { Prefs::SetFloat("z", 0.0f); }},
  };
  for (const auto& [what, tamper] : cases) {
    SCOPED_TRACE(what);
    // Zero, 0.0f and the empty string are what a raw read could fall back to. Their digests stay
    // behind when the value goes, so a store that hashed the fallback would find a match and
    // return it; the distinct defaults 7, 1.5 and d show that it does not.
    EncryptedPlayerPrefs::SetInt("z", 0);
    EncryptedPlayerPrefs::SetFloat("f", 0.0f);
    EncryptedPlayerPrefs::SetString("s", "");
    tamper();
    Prefs::DeleteKey("f");
    Prefs::DeleteKey("s");
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("z", 7), 7);
    EXPECT_EQ(EncryptedPlayerPrefs::GetFloat("f", 1.5f), 1.5f);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("s", "d"), "d");
  }
}

TEST_F(GuardedStoreTest, DeleteKeyRemovesTheValueAndItsCheckKeys) {
  EncryptedPlayerPrefs::SetInt("a", 5);
  EncryptedPlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_FALSE(Prefs::HasKey("a_encryption_check"));
  EXPECT_FALSE(Prefs::HasKey("a_used_key"));
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("a", -1), -1);
}

TEST_F(GuardedStoreTest, KeyIndexComesFromTheStoreStreamNotTheGameStream) {
  engine::Random::SeedAll(7);
  // These three draws are the reference: after reseeding with 7 the game stream must yield them
  // again, even with 40 store writes in between. A single draw taken from it by SetInt would shift
  // the sequence.
  uint32_t expected[3];
  for (auto& e : expected) e = engine::Random::Game().NextU32();

  engine::Random::SeedAll(7);
  std::set<int> indices;
  std::set<std::string> checks;
  for (int i = 0; i < 40; ++i) {
    EncryptedPlayerPrefs::SetInt("k", 5);
    indices.insert(Prefs::GetInt("k_used_key"));
    checks.insert(Prefs::GetString("k_encryption_check"));
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("k", -1), 5);  // every drawn key verifies
  }
  for (auto e : expected) EXPECT_EQ(engine::Random::Game().NextU32(), e);
  // Different draws give different check values of the same value.
  EXPECT_GT(indices.size(), 1u);
  // The value is 5 throughout, so the digest depends on the key index alone; if three indices were
  // drawn, exactly three digests are expected.
  EXPECT_EQ(checks.size(), indices.size());
}

TEST_F(ProfileTest, WithoutKeyStringsReadsDefaultAndWritesAreRefused) {
  engine::Log::Capture log;
  EXPECT_FALSE(EncryptedPlayerPrefs::keysInstalled());
  EncryptedPlayerPrefs::SetInt("Gold", 100);
  EXPECT_FALSE(Prefs::HasKey("Gold"));
  EXPECT_FALSE(Prefs::HasKey("Gold_encryption_check"));
  EXPECT_TRUE(log.Contains("write of \"Gold\" refused"));
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Gold", 7), 7);
  EXPECT_TRUE(log.Contains("\"Gold\" reads its default"));

  // A value written earlier with the keys stays intact through a refused write.
  auto keys = EncryptedPlayerPrefs::ConfiguredKeys();
  ASSERT_TRUE(keys);
  EncryptedPlayerPrefs::InstallKeys(*keys);
  EncryptedPlayerPrefs::SetInt("Gold", 100);
  // Reset drops the installed keys but not the stored entries. The write of 5 is therefore
  // refused, and once the same keys are back the old 100 still matches its digest.
  EncryptedPlayerPrefs::Reset();
  EncryptedPlayerPrefs::SetInt("Gold", 5);
  EncryptedPlayerPrefs::InstallKeys(*keys);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Gold", -1), 100);
}

TEST_F(ProfileTest, MissingConfigurationIsLoggedAndTheProfileKeepsDefaults) {
  engine::Paths::SetResDir(std::string(LUMORIA_TEST_FIXTURES) + "/profile-res-empty");
  EncryptedPlayerPrefs::Reset();
  // The capture has to open before NewProfile, because creating the profile is what logs that the
  // configuration is missing.
  engine::Log::Capture log;
  PlayerData& profile = NewProfile();
  EXPECT_TRUE(log.Contains("ProfileIntegrity.json is missing"));
  EXPECT_FALSE(EncryptedPlayerPrefs::keysInstalled());
  profile.LoadData();
  EXPECT_EQ(profile.ItemHammer(), 3);
  EXPECT_EQ(log.Count("reads its default"), 1);  // one line for the whole load, not one per key
  profile.SetGold(50);  // kept in the field, not stored
  EXPECT_EQ(profile.Gold(), 50);
  EXPECT_FALSE(Prefs::HasKey("Gold"));
}

// The shipped constants load, and neither they nor anything derived from them reaches the log.
TEST_F(ProfileTest, IntegrityConstantsAreNeverLogged) {
  auto text = engine::Resources::LoadText("Config/ProfileIntegrity");
  ASSERT_TRUE(text);
  auto json = engine::ParseJson(*text, "test");
  ASSERT_TRUE(json);
  std::vector<std::string> secrets = {(*json)["privateKey"].get<std::string>()};
  for (const auto& k : (*json)["keys"]) secrets.push_back(k.get<std::string>());
  // One private key and five key strings make six; the exact count keeps the search below from
  // passing on an empty or short list.
  ASSERT_EQ(secrets.size(), 6u);
  EXPECT_EQ(secrets[0].size(), 20u);

  engine::Log::Capture log;
  PlayerData& profile = NewProfile();
  EXPECT_TRUE(EncryptedPlayerPrefs::keysInstalled());
  profile.LoadData();
  profile.SetGold(10);
  EncryptedPlayerPrefs::Reset();  // and the refusal paths
  EncryptedPlayerPrefs::SetInt("x", 1);
  EncryptedPlayerPrefs::GetInt("x", 1);
  for (const auto& line : log.lines())
    for (const auto& s : secrets) EXPECT_EQ(line.find(s), std::string::npos) << line;
}

}  // namespace
