/*
 * Checks how the game services sign-in, the profile flag and the leaderboard and achievement posts
 * hang together. The manager's login is given a few frames to be answered, and the answer shows up
 * in both bLogin and the profile's stored flag; a leaderboard post goes out only while bLogin is
 * set. Results are read from GameServices itself, whose state is static and shared between tests,
 * so TearDown signs out. The last tests walk the threshold tables through the id lookups.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ProfileTestSupport.h"
#include "core/GpgsManager.h"
#include "engine/sdk/GameServices.h"
#include "play/StageManager.h"

using engine::App;
using engine::sdk::GameServices;

namespace {

class GpgsTest : public profile_test::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    GpgsManager::ReloadIds();
    StageManager::StageNumber = 0;
  }
  void TearDown() override {
    if (GameServices::IsAuthenticated()) GameServices::SignOut();
    StageManager::StageNumber = 0;
    ProfileTest::TearDown();
  }
  static GpgsManager& NewManager() { return engine::CreateObject("GpgsManager").AddComponent<GpgsManager>(); }
  // Signed in through the manager, as the settings button does.
  static GpgsManager& SignedIn() {
    GpgsManager& g = NewManager();
    g.LoginGPGS();
    App::RunFrames(2);
    return g;
  }
  // An id the lookup did not supply counts as not reported, and so does partial or absent
  // progress: only exactly 100 passes.
  static bool Reported(const std::optional<std::string>& id) {
    return id && GameServices::AchievementProgress(*id) == std::optional<double>(100.0);
  }
};

TEST_F(GpgsTest, StartUpSignsInAgainOnlyWhenTheProfileSaysSo) {
  PlayerData& profile = NewProfile();
  GpgsManager& g = NewManager();
  g.InitGPGS();
  App::RunFrames(3);
  EXPECT_FALSE(GameServices::IsAuthenticated());
  EXPECT_FALSE(g.bLogin());

  // The stored flag is what lets InitGPGS sign in; the same call on the same manager left the
  // player signed out before it was set.
  profile.SetIsGpgsLogin(true);
  g.InitGPGS();
  App::RunFrames(3);
  EXPECT_TRUE(GameServices::IsAuthenticated());
  EXPECT_TRUE(g.bLogin());  // the run's own sign-in enables leaderboard posts
  EXPECT_TRUE(profile.IsGpgsLogin());
  EXPECT_TRUE(g.GetNameGPGS().has_value());
}

TEST_F(GpgsTest, SignInResultAndSignOutReachTheProfile) {
  PlayerData& profile = NewProfile();
  // The profile is marked as signed in before the login, so the false seen after the failed
  // attempt shows that the answer overwrote it. The forced result is set back to true for the
  // second login.
  GameServices::SetSignInResult(false);
  profile.SetIsGpgsLogin(true);
  GpgsManager& g = NewManager();
  g.LoginGPGS();
  App::RunFrames(2);
  EXPECT_FALSE(profile.IsGpgsLogin());
  EXPECT_FALSE(g.bLogin());
  EXPECT_EQ(g.GetNameGPGS(), std::nullopt);

  GameServices::SetSignInResult(true);
  g.LoginGPGS();
  App::RunFrames(2);
  EXPECT_TRUE(profile.IsGpgsLogin());
  g.ReportHighStage(7);
  EXPECT_EQ(GameServices::LeaderboardScore(GpgsManager::LeaderboardId()), std::optional<int64_t>(7));

  g.LogoutGPGS();
  EXPECT_FALSE(GameServices::IsAuthenticated());
  EXPECT_FALSE(g.bLogin());
  EXPECT_FALSE(profile.IsGpgsLogin());
  EXPECT_FALSE(Restart().IsGpgsLogin());
}

TEST_F(GpgsTest, LeaderboardPostWaitsForBLogin) {
  NewProfile();
  GameServices::Authenticate([](bool) {});  // signed in on the platform, not through this manager
  App::RunFrames(2);
  GpgsManager& g = NewManager();
  g.ReportHighStage(42);
  EXPECT_EQ(GameServices::LeaderboardScore(GpgsManager::LeaderboardId()), std::nullopt);
}

TEST_F(GpgsTest, AchievementScreenReportsStageAndStarThresholdsReached) {
  PlayerData& profile = NewProfile();
  // Ten levels at 3 stars and 110 at 2 give 30 + 220 = 250. That total and stage 120 are both
  // expected to reach the thresholds up to 100 and no higher one in their tables.
  for (int level = 1; level <= 120; ++level) profile.SetLevelStartCount(level, level <= 10 ? 3 : 2);  // 250 stars
  profile.SetLevelStartCount(121, 3);  // beyond the stage entered: not counted
  GpgsManager& g = SignedIn();
  StageManager::StageNumber = 120;
  g.ShowAchievementUI();

  EXPECT_EQ(GameServices::LeaderboardScore(GpgsManager::LeaderboardId()), std::optional<int64_t>(120));
  for (int t : GpgsManager::kStageThresholds)
    EXPECT_EQ(Reported(GpgsManager::SetAchievementString(t)), t <= 100) << "stage " << t;
  for (int t : GpgsManager::kStarThresholds)
    EXPECT_EQ(Reported(GpgsManager::SetAchievementStarString(t)), t <= 100) << "stars " << t;
}

TEST_F(GpgsTest, UnlockTablesStopAtTheFirstThresholdAbove) {
  NewProfile();
  GpgsManager& g = SignedIn();
  // The low call comes first because reported progress stays with the service; after 5000 has
  // unlocked the whole table, a check that 99 unlocks nothing could not pass.
  g.AchievementStar(99);
  for (int t : GpgsManager::kStarThresholds) EXPECT_FALSE(Reported(GpgsManager::SetAchievementStarString(t)));
  g.AchievementStar(5000);
  for (int t : GpgsManager::kStarThresholds) EXPECT_TRUE(Reported(GpgsManager::SetAchievementStarString(t))) << t;

  // Every stage id has a threshold that can reach it, 500 and 700 included.
  g.Achievements(700);
  for (int t : GpgsManager::kStageThresholds)
    EXPECT_EQ(Reported(GpgsManager::SetAchievementString(t)), t <= 700) << t;
}

TEST_F(GpgsTest, IdLookupsAnswerOnlyForTheirThresholds) {
  for (int t : GpgsManager::kStageThresholds) {
    auto id = GpgsManager::SetAchievementString(t);
    ASSERT_TRUE(id) << t;
    EXPECT_EQ(id->size(), 18u);
  }
  for (int t : GpgsManager::kStarThresholds) EXPECT_TRUE(GpgsManager::SetAchievementStarString(t)) << t;
  // Lookups need an exact threshold and do not round down: 200 and 600 give nullopt just as the
  // near misses 999 and 1001 do.
  for (int other : {0, 200, 600, 999, 1001}) EXPECT_EQ(GpgsManager::SetAchievementString(other), std::nullopt) << other;
  for (int other : {0, 99, 200, 5001}) EXPECT_EQ(GpgsManager::SetAchievementStarString(other), std::nullopt) << other;
  EXPECT_EQ(GpgsManager::LeaderboardId().size(), 18u);
}

}  // namespace
