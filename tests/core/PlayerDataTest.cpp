/*
 * Tests that profile values survive the trip from PlayerData through the encrypted preferences
 * into the stored file and back. Most tests set values on one component and then call Restart(),
 * which resets the app, rereads the store and loads a new component, so the later checks see only
 * what reached the disk. After a Restart() only the returned reference is used. Writes through
 * EncryptedPlayerPrefs carry a matching check value, while writes through Prefs bypass it, and the
 * tests use both to build good and damaged entries.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include "ProfileTestSupport.h"
#include "play/StageManager.h"

using engine::Prefs;
using profile_test::ProfileTest;

namespace {

using PlayerDataTest = ProfileTest;

TEST_F(PlayerDataTest, NewComponentAndFreshInstallDefaults) {
  // NewProfile() does not call LoadData(), so the checks before the load see the initial member
  // values.
  PlayerData& profile = NewProfile();
  // Before loading: 0 everywhere but the three switches.
  EXPECT_EQ(profile.ItemHammer(), 0);
  EXPECT_TRUE(profile.IsPlayBGM());
  EXPECT_TRUE(profile.IsPush());

  profile.LoadData();
  EXPECT_EQ(profile.PresentLevel(), 0);
  EXPECT_EQ(profile.Gold(), 0);
  // The items read 0 before the load and 3 after it, so the starting stock comes from the load's
  // defaults and not from the members.
  EXPECT_EQ(profile.ItemHammer(), 3);
  EXPECT_EQ(profile.ItemCross(), 3);
  EXPECT_EQ(profile.ItemBomb(), 3);
  EXPECT_EQ(profile.ItemColor(), 3);
  EXPECT_EQ(profile.NumLanguage(), 0);
  EXPECT_TRUE(profile.IsPlayBGM());
  EXPECT_TRUE(profile.IsPlaySFX());
  EXPECT_TRUE(profile.IsPush());
  EXPECT_FALSE(profile.IsGpgsLogin());
  EXPECT_FALSE(profile.IsRateUs());
  EXPECT_EQ(profile.DailyYear(), 0);
  EXPECT_EQ(profile.RouletteDay(), 0);
  EXPECT_EQ(profile.NotificationHour(), 0);
  EXPECT_EQ(profile.SavingCoin(), 0);
  EXPECT_TRUE(profile.levelStarCount().empty());
  EXPECT_EQ(profile.GetTotalStarCount(), 0);
  EXPECT_EQ(profile.GetLevelStartCount(1), 0);
  EXPECT_TRUE(profile.IsAdsFree());
  // Loading writes nothing.
  EXPECT_FALSE(Prefs::HasKey("Gold"));
}

TEST_F(PlayerDataTest, StarsKeepTheBestResult) {
  PlayerData& profile = NewProfile();
  profile.LoadData();
  profile.SetLevelStartCount(12, 2);
  // A lower result after a higher one must not replace it, so stage 12 stays at 2 until the 3
  // arrives.
  profile.SetLevelStartCount(12, 1);
  EXPECT_EQ(profile.GetLevelStartCount(12), 2);
  profile.SetLevelStartCount(12, 3);
  EXPECT_EQ(profile.GetLevelStartCount(12), 3);
  profile.SetLevelStartCount(1, 2);
  // Stage 12 counts with its best result only: 3 + 2 = 5, not the sum of all the calls.
  EXPECT_EQ(profile.GetTotalStarCount(), 5);
  EXPECT_EQ(profile.GetLevelStartCount(13), 0);

  PlayerData& again = Restart();
  EXPECT_EQ(again.GetLevelStartCount(12), 3);
  EXPECT_EQ(again.GetLevelStartCount(1), 2);
  // The loaded map has entries only for the two stages with stored stars; a stage without any gets
  // no zero entry.
  EXPECT_EQ(again.levelStarCount().size(), 2u);
}

TEST_F(PlayerDataTest, SavingCoinIsBoundedFromAboveOnly) {
  struct Case {
    int set, stored;
  };
  // The cap is 12000: 15000 is cut to it, 12000 and 11999 pass unchanged, and -5 passes too
  // because there is no lower bound.
  for (auto [set, stored] : {Case{15000, 12000}, Case{12000, 12000}, Case{11999, 11999}, Case{-5, -5}}) {
    SCOPED_TRACE(set);
    PlayerData& profile = NewProfile();
    profile.SetSavingCoin(set);
    EXPECT_EQ(profile.SavingCoin(), stored);
    // The reload shows that the capped number was stored, not the raw argument that a later load
    // would bring back.
    EXPECT_EQ(Restart().SavingCoin(), stored);
  }
}

TEST_F(PlayerDataTest, FlagsAreTrueOnlyAtExactlyOne) {
  NewProfile();  // installs the key strings
  // Only a stored 1 reads as true. The 2 and -1 rows rule out a plain non-zero test.
  for (auto [stored, reads] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, false}, std::pair{-1, false}}) {
    SCOPED_TRACE(stored);
    EncryptedPlayerPrefs::SetInt("IsPlayBGM", stored);  // a well-formed value, as a restore may leave
    PlayerData& profile = Restart();
    EXPECT_EQ(profile.IsPlayBGM(), reads);
  }
  PlayerData& profile = NewProfile();
  profile.SetIsRateUs(true);
  // Read without the encryption layer: the flag lies as a plain 1 or 0 under its own key.
  EXPECT_EQ(Prefs::GetInt("IsRateUs"), 1);
  profile.SetIsRateUs(false);
  EXPECT_EQ(Prefs::GetInt("IsRateUs"), 0);
}

TEST_F(PlayerDataTest, EverySetterIsStoredAtOnceAndSurvivesARestart) {
  PlayerData& profile = NewProfile();
  profile.LoadData();
  profile.SetGold(1234);
  profile.SetItemBomb(0);
  profile.SetNumLanguage(14);
  profile.SetIsPush(false);
  profile.SetLimitedShopDay(31);
  profile.SetRouletteYear(2026);
  profile.SetLevelStartCount(7, 3);
  // There is no SaveAllData() before this restart, so a setter that changed only memory would fail
  // below.
  PlayerData& again = Restart();
  EXPECT_EQ(again.Gold(), 1234);
  EXPECT_EQ(again.ItemBomb(), 0);
  // Never set here, so it still shows the fresh-install 3 beside its changed neighbours.
  EXPECT_EQ(again.ItemHammer(), 3);
  EXPECT_EQ(again.NumLanguage(), 14);
  EXPECT_FALSE(again.IsPush());
  EXPECT_EQ(again.LimitedShopDay(), 31);
  EXPECT_EQ(again.RouletteYear(), 2026);
  EXPECT_EQ(again.GetLevelStartCount(7), 3);
}

TEST_F(PlayerDataTest, TamperedStarKeyLosesOnlyThatStage) {
  PlayerData& profile = NewProfile();
  profile.LoadData();
  for (int level = 1; level <= 10; ++level) profile.SetLevelStartCount(level, 2);
  // Going through Prefs changes the value to 3 but leaves the check value made for 2, so the load
  // has to drop this entry.
  Prefs::SetInt("Star_Level7", 3);
  Prefs::Save();
  PlayerData& again = Restart();
  EXPECT_EQ(again.GetLevelStartCount(7), 0);
  EXPECT_EQ(again.GetLevelStartCount(6), 2);
  EXPECT_EQ(again.GetLevelStartCount(8), 2);
  // Nine intact stages with 2 stars each give 18; the damaged stage adds nothing.
  EXPECT_EQ(again.GetTotalStarCount(), 18);
  EXPECT_EQ(Prefs::GetInt("Star_Level7"), 3);  // the load rewrote nothing
}

// A load reads the stars of exactly the keys "Star_Level" + stage number, 1 to the last stage; keys that only
// look like one count for nothing, even with a valid check value.
TEST_F(PlayerDataTest, OnlyTheStagesOwnStarKeysCount) {
  PlayerData& profile = NewProfile();
  profile.LoadData();
  // Stored out of order, and with stage 10 beside stage 1, so neither write order nor a shared key
  // prefix may matter. The total is 1 + 3 + 1 + 1 = 6.
  for (int level : {2, 10, 1, 1100}) profile.SetLevelStartCount(level, level == 10 ? 3 : 1);
  for (const char* stray : {"Star_Level007", "Star_Level0", "Star_Level1101", "Star_Level12x", "Star_Level-3",
                            "Star_Level 5", "Star_Level+4", "Star_Level"})
    EncryptedPlayerPrefs::SetInt(stray, 2);
  EncryptedPlayerPrefs::SetFloat("Star_Level9", 2);  // another type reads as no stars
  Prefs::Save();
  PlayerData& again = Restart();
  // Comparing the whole map also catches stray entries that a check of single stages would miss.
  EXPECT_EQ(again.levelStarCount(), (std::map<int, int>{{1, 1}, {2, 1}, {10, 3}, {1100, 1}}));
  EXPECT_EQ(again.GetTotalStarCount(), 6);
}

// One flush per call of SaveLevel / SaveAllData, never across calls; single setters flush each.
TEST_F(PlayerDataTest, FlushesCoalesceWithinOneCallOnly) {
  PlayerData& profile = NewProfile();
  profile.LoadData();
  // Fifty stored stages come first, so a setter that flushed once per known stage would show up in
  // the count below.
  for (int level = 1; level <= 50; ++level) profile.SetLevelStartCount(level, 1);
  int64_t before = Prefs::writeCount();
  // One result touches several keys, the value and its check entries, yet may cost only one flush.
  profile.SetLevelStartCount(51, 3);
  EXPECT_EQ(Prefs::writeCount() - before, 1);
  before = Prefs::writeCount();
  profile.SaveAllData();
  EXPECT_EQ(Prefs::writeCount() - before, 1);
  before = Prefs::writeCount();
  profile.SetGold(1);
  profile.SetGold(2);
  EXPECT_EQ(Prefs::writeCount() - before, 2);
  EXPECT_EQ(Restart().GetLevelStartCount(51), 3);
}

// A clear writes the stage it changed and leaves every other stage's value and check value as stored; a
// clear that beats nothing writes nothing.
TEST_F(PlayerDataTest, AClearWritesOnlyTheStageThatChanged) {
  PlayerData& profile = NewProfile();
  profile.LoadData();
  {
    // The batch ends with this inner block, before the snapshot and the write counting begin.
    Prefs::Batch batch;
    for (int level = 1; level <= 20; ++level) profile.SetLevelStartCount(level, 2);
  }
  // The snapshot joins value, check value and key index, so a stage rewritten with the same stars
  // but other check data still shows as changed.
  auto stored = [] {
    std::vector<std::string> out;
    for (int level = 1; level <= 20; ++level) {
      const std::string key = PlayerData::StarKey(level);
      out.push_back(std::to_string(Prefs::GetInt(key)) + "/" + Prefs::GetString(key + "_encryption_check") + "/" +
                    std::to_string(Prefs::GetInt(key + "_used_key")));
    }
    return out;
  };
  const auto before = stored();

  int64_t writes = Prefs::writeCount();
  // Neither call beats the stored 2: one is lower, the other equal.
  profile.SetLevelStartCount(7, 1);
  profile.SetLevelStartCount(8, 2);
  EXPECT_EQ(Prefs::writeCount(), writes);
  EXPECT_EQ(stored(), before);

  profile.SetLevelStartCount(7, 3);
  // Stage 21 is new and lies outside the snapshot of stages 1 to 20, so it shows only in the write
  // count and after the restart.
  profile.SetLevelStartCount(21, 1);
  EXPECT_EQ(Prefs::writeCount() - writes, 2);
  const auto after = stored();
  for (int level = 1; level <= 20; ++level) {
    SCOPED_TRACE(level);
    if (level == 7)
      EXPECT_EQ(Prefs::GetInt("Star_Level7"), 3);
    else
      EXPECT_EQ(after[level - 1], before[level - 1]);
  }
  PlayerData& again = Restart();
  EXPECT_EQ(again.GetLevelStartCount(7), 3);
  EXPECT_EQ(again.GetLevelStartCount(21), 1);
  // Nineteen stages keep 2 stars, stage 7 has 3 and stage 21 has 1, which makes 42.
  EXPECT_EQ(again.GetTotalStarCount(), 19 * 2 + 3 + 1);
}

// A forced stop in the middle of the writes leaves a store that loads: every key reads a complete write
// (its last or an earlier one), never a default from a torn file.
TEST_F(PlayerDataTest, KilledWhileWritingLeavesALoadableProfile) {
  {
    // The seed gives each checked key one complete write before the first kill, so a default read
    // later can only mean lost data.
    PlayerData& seed = NewProfile();
    seed.LoadData();
    seed.SetGold(1);
    seed.SetItemHammer(1);
    seed.SetLevelStartCount(1, 3);
  }
  // The rounds share one data folder, so each child starts from what the previous kill left.
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Log::SetEcho(false);
      PlayerData& profile = Restart();
      for (int i = 2;; ++i) {
        profile.SetGold(i);
        // The stage stays within 1 to TotalStage, and the stars are always 3, so the parent can
        // expect 3 for whatever stage it finds.
        profile.SetLevelStartCount(1 + i % StageManager::TotalStage, 3);
        // The hammer count stays within 1 to 100 and is never 0, which the parent's lower bound
        // relies on.
        profile.SetItemHammer(1 + i % 100);
      }
      _exit(0);
    }
    // Each write takes about a millisecond (fsync), so these stops land inside writes.
    std::this_thread::sleep_for(std::chrono::milliseconds(10 + 7 * round));
    // SIGKILL cannot be caught, so the child gets no chance to finish a write or clean up.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting ensures the child is gone before the parent reads the same folder, and leaves no
    // zombie process.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    PlayerData& profile = Restart();
    // The default of -1 lies outside what the child writes, so a missing or rejected value fails
    // the check.
    EXPECT_GE(profile.LoadGameInt("Gold", -1), 1);
    EXPECT_GE(profile.LoadGameInt("ItemHammer", -1), 1);
    EXPECT_EQ(profile.GetLevelStartCount(1), 3);
    for (const auto& [level, stars] : profile.levelStarCount()) EXPECT_EQ(stars, 3) << level;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Paths::dataDir()))
      EXPECT_EQ(entry.path().filename().string().find(".bad"), std::string::npos) << entry.path();
  }
}

}  // namespace
