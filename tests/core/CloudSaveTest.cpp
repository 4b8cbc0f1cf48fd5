#include <gtest/gtest.h>

#include "ProfileTestSupport.h"
#include "core/GpgsSaveManager.h"
#include "core/SaveDataClass.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "play/StageManager.h"

using engine::Prefs;
using engine::sdk::GameServices;
using engine::sdk::SavedGameRequestStatus;
using engine::sdk::SavedGames;
using profile_test::ProfileTest;
using profile_test::UseDataDir;

namespace {

class CloudSaveTest : public ProfileTest {
 protected:
  // A device: its own data folder, a loaded profile and the save manager, signed in to the account.
  struct Device {
    PlayerData* profile;
    GpgsSaveManager* saver;
  };
  Device StartDevice(const std::string& name, bool signIn = true) {
    engine::App::Reset();
    UseDataDir(dir.Sub(name));
    EncryptedPlayerPrefs::Reset();
    auto& go = engine::CreateObject("Managers");
    Device d{&go.AddComponent<PlayerData>(), &go.AddComponent<GpgsSaveManager>()};
    d.profile->LoadData();
    if (signIn) SignIn();
    return d;
  }
  static void SignIn() {
    GameServices::Authenticate(nullptr);
    engine::App::RunFrame();
    ASSERT_TRUE(GameServices::IsAuthenticated());
  }
  // The settings screen and the load question open the loading popup before they ask.
  void Save(Device& d) {
    host.loadingOnTop = true;
    host.calls.clear();
    d.saver->SaveToCloud("SaveData");
    engine::App::RunFrames(4);
  }
  void Load(Device& d) {
    host.loadingOnTop = true;
    host.calls.clear();
    d.saver->LoadFromCloud("SaveData");
    engine::App::RunFrames(4);
  }
  void SetUp() override {
    ProfileTest::SetUp();
    SavedGames::SetCloudDir(dir.Sub("account"));  // both devices use one account
  }
  using Calls = std::vector<std::string>;
};

TEST_F(CloudSaveTest, SnapshotHoldsEveryMemberInOrderWithGapsAsZero) {
  Device a = StartDevice("a");
  a.profile->SetGold(77);
  a.profile->SetIsGpgsLogin(true);
  a.profile->SetLevelStartCount(1, 3);
  a.profile->SetLevelStartCount(3, 2);
  std::string text = a.profile->ToJsonData();
  EXPECT_EQ(text.rfind("{\"_presentLevel\":0,\"_gold\":77,\"_itemHammer\":3,\"_itemCross\":3,\"_itemBomb\":3,"
                       "\"_itemColor\":3,\"_levelStarCount\":[3,0,2],\"_dailyYear\":0,",
                       0),
            0u)
      << text;
  auto json = engine::ParseJson(text, "test");
  ASSERT_TRUE(json);
  EXPECT_EQ(json->size(), 43u);
  EXPECT_EQ((*json)["_isGpgsLogin"], 0);  // the device's sign-in is not copied
  EXPECT_EQ((*json)["_isPush"], 1);
  auto last = json->end();
  --last;
  EXPECT_EQ(last.key(), "_limitedShopDay");
  EXPECT_EQ(text.find(' '), std::string::npos);
}

TEST_F(CloudSaveTest, SaveOnOneDeviceLoadOnAnother) {
  Device a = StartDevice("a");
  a.profile->SetGold(500);
  a.profile->SetItemColor(9);
  a.profile->SetIsPush(false);
  a.profile->SetIsGpgsLogin(true);
  a.profile->SetSavingCoin(700);
  for (int level = 1; level <= 3; ++level) a.profile->SetLevelStartCount(level, level);
  Save(a);
  EXPECT_EQ(host.calls, (Calls{"close", "text 0"}));

  Device b = StartDevice("b");
  for (int level = 1; level <= 10; ++level) b.profile->SetLevelStartCount(level, 1);
  engine::Log::Capture log;
  Load(b);
  // The text popup of code 1 closes the loading popup itself.
  EXPECT_EQ(host.calls, (Calls{"text 1"}));
  EXPECT_TRUE(log.Contains("SaveGameLoaded, success=Success"));
  EXPECT_EQ(b.profile->Gold(), 500);
  EXPECT_EQ(b.profile->ItemColor(), 9);
  EXPECT_EQ(b.profile->SavingCoin(), 700);
  EXPECT_TRUE(b.profile->IsPush());        // the device's own
  EXPECT_FALSE(b.profile->IsGpgsLogin());  // stays 0
  for (int level = 1; level <= 3; ++level) EXPECT_EQ(b.profile->GetLevelStartCount(level), level);
  for (int level = 4; level <= 10; ++level) EXPECT_EQ(b.profile->GetLevelStartCount(level), 0);

  // Written to B's store, stages without stars as explicit zeros.
  EXPECT_TRUE(Prefs::HasKey("Star_Level4"));
  EXPECT_TRUE(Prefs::HasKey(PlayerData::StarKey(StageManager::TotalStage)));
  PlayerData& restarted = Restart();
  EXPECT_EQ(restarted.Gold(), 500);
  EXPECT_EQ(restarted.GetLevelStartCount(2), 2);
  EXPECT_EQ(restarted.GetLevelStartCount(5), 0);
  EXPECT_TRUE(restarted.IsPush());
}

TEST_F(CloudSaveTest, RestoreKeepsPushAndSignInAndCopiesFlagsWithoutBounds) {
  Device b = StartDevice("b");
  b.profile->SetIsGpgsLogin(true);
  b.profile->SetIsPush(false);
  b.saver->MergeWith(R"({"_gold":5,"_isPush":1,"_isGpgsLogin":0,"_isPlayBGM":2,"_savingCoin":15000,"_extra":9})");
  EXPECT_EQ(host.calls, (Calls{"text 1"}));
  EXPECT_EQ(b.profile->Gold(), 5);
  EXPECT_TRUE(b.profile->IsGpgsLogin());
  EXPECT_FALSE(b.profile->IsPush());
  EXPECT_FALSE(b.profile->IsPlayBGM());  // 2 is not on
  EXPECT_EQ(b.profile->SavingCoin(), 15000);
  EXPECT_EQ(b.profile->ItemHammer(), 0);  // a missing member reads 0
  EXPECT_EQ(Restart().SavingCoin(), 15000);
}

// Cloud text that is not a whole, well-typed snapshot: "Failed Load", and the profile and its store stay as they were.
TEST_F(CloudSaveTest, MalformedCloudTextFailsAndLeavesTheProfile) {
  const char* texts[] = {"not json", "{\"_gold\":", "[1,2,3]", "42", "\"text\"", "null", "{}", "{\"gold\":100}",
                         // one snapshot member of the wrong type or out of range spoils the whole snapshot
                         R"({"_gold":"abc"})", R"({"_gold":null})", R"({"_levelStarCount":"x"})",
                         R"({"_presentLevel":1e300})", R"({"_levelStarCount":[1,2,"x"]})", R"({"_gold":5,"_itemBomb":2.5})",
                         R"({"_gold":5,"_levelStarCount":[1,7]})", R"({"_gold":5,"_isPush":true})"};
  Device b = StartDevice("b");
  b.profile->SetGold(321);
  b.profile->SetLevelStartCount(4, 2);
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    host.loadingOnTop = true;
    host.calls.clear();
    int64_t writes = Prefs::writeCount();
    b.saver->MergeWith(text);
    EXPECT_EQ(host.calls, (Calls{"close", "text 3"}));
    EXPECT_EQ(Prefs::writeCount(), writes);
    EXPECT_EQ(b.profile->Gold(), 321);
    EXPECT_EQ(b.profile->GetLevelStartCount(4), 2);
    EXPECT_EQ(b.profile->levelStarCount().size(), 1u);
  }
}

TEST_F(CloudSaveTest, OverLongStarArrayIsCutAtTheLastStage) {
  Device b = StartDevice("b");
  const int total = StageManager::TotalStage;
  std::vector<int> stars(total + 25, 1);
  SaveDataClass data;
  data._gold = 1;
  data._levelStarCount = stars;
  engine::Log::Capture log;
  b.saver->MergeWith(engine::WriteRecord(data));
  EXPECT_EQ(host.calls, (Calls{"text 1"}));
  EXPECT_TRUE(log.Contains("ignored the 25 past stage " + std::to_string(total)));
  EXPECT_EQ(b.profile->levelStarCount().size(), static_cast<size_t>(total));
  EXPECT_EQ(b.profile->levelStarCount().rbegin()->first, total);
  EXPECT_FALSE(Prefs::HasKey(PlayerData::StarKey(total + 1)));
  EXPECT_EQ(b.profile->GetTotalStarCount(), total);
}

// A star entry far past the last stage (a bad stage number) must not turn into a snapshot array of that length.
TEST_F(CloudSaveTest, SnapshotHoldsOnlyTheGamesStages) {
  Device a = StartDevice("a");
  a.profile->SetLevelStartCount(2, 3);
  a.profile->SetLevelStartCount(2000000000, 1);
  a.profile->SetLevelStartCount(0, 2);
  engine::Log::Capture log;
  auto json = engine::ParseJson(a.profile->ToJsonData(), "test");
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["_levelStarCount"], engine::Json::parse("[0,3]"));
  EXPECT_TRUE(log.Contains("left out of the snapshot"));
}

TEST_F(CloudSaveTest, EmptyAndMissingSavedGames) {
  Device b = StartDevice("b");
  b.profile->SetGold(8);
  engine::Log::Capture log;
  // Never written: a log line, no popup (the loading popup times out by itself).
  Load(b);
  EXPECT_TRUE(log.Contains("No data saved to the cloud yet..."));
  EXPECT_EQ(host.calls, Calls{});

  // Written empty: "Failed Load".
  std::string account = SavedGames::cloudDir();
  ASSERT_TRUE(engine::Files::WriteAtomic(account + "/SaveData.bin", ""));
  Load(b);
  EXPECT_TRUE(log.Contains("Loaded save string doesn't have any content"));
  EXPECT_EQ(host.calls, (Calls{"close", "text 3"}));
  EXPECT_EQ(b.profile->Gold(), 8);
}

TEST_F(CloudSaveTest, SignedOutSaveAndLoadFailWithoutCallingTheService) {
  Device a = StartDevice("a", /*signIn=*/false);
  engine::Log::Capture log;
  int requests = SavedGames::requestCount();
  Save(a);
  EXPECT_TRUE(log.Contains("Not authenticated!"));
  EXPECT_EQ(host.calls, (Calls{"close", "text 2"}));
  Load(a);
  EXPECT_TRUE(log.Contains("Loading game progress from the cloud."));
  EXPECT_EQ(host.calls, (Calls{"close", "text 3"}));
  EXPECT_EQ(SavedGames::requestCount(), requests);
  EXPECT_EQ(a.saver->m_saveName, "SaveData");
}

TEST_F(CloudSaveTest, ServiceFailuresReportTheRightCode) {
  using R = SavedGames::Request;
  struct Case {
    R request;
    bool saving;
    const char* log;
    Calls calls;
  };
  const Case cases[] = {
      {R::Open, true, "Error opening game: TimeoutError", {"close", "text 2"}},
      {R::Open, false, "Error opening game: TimeoutError", {"close", "text 3"}},
      {R::Commit, true, "Error saving game: TimeoutError", {"close", "text 2"}},
      {R::Read, false, "Error reading game: TimeoutError", {"close", "text 3"}},
  };
  Device a = StartDevice("a");
  a.profile->SetGold(3);
  Save(a);  // something to read
  for (const auto& c : cases) {
    SCOPED_TRACE(c.log);
    SavedGames::FailNext(c.request, SavedGameRequestStatus::TimeoutError);
    engine::Log::Capture log;
    if (c.saving)
      Save(a);
    else
      Load(a);
    EXPECT_TRUE(log.Contains(c.log));
    EXPECT_EQ(host.calls, c.calls);
    EXPECT_EQ(a.profile->Gold(), 3);
  }
}

// An answer that comes after the loading popup timed out must not close what the player opened since.
TEST_F(CloudSaveTest, LateAnswerClosesNoOtherPopup) {
  Device a = StartDevice("a");
  a.saver->SaveToCloud("SaveData");
  host.loadingOnTop = false;  // the spinner closed itself; the settings popup is on top
  host.calls.clear();
  engine::App::RunFrames(4);
  EXPECT_EQ(host.calls, (Calls{"text 0"}));
}

TEST_F(CloudSaveTest, ManagerGoneBeforeTheAnswerIsHarmless) {
  Device a = StartDevice("a");
  a.saver->SaveToCloud("SaveData");
  engine::Destroy(a.saver->gameObject());
  host.calls.clear();
  engine::App::RunFrames(4);
  EXPECT_EQ(host.calls, Calls{});
}

// Without a profile there is nothing to save: the cloud copy must not be replaced by an empty one.
TEST_F(CloudSaveTest, SaveWithoutAProfileKeepsTheCloudCopy) {
  Device a = StartDevice("a");
  a.profile->SetGold(40);
  Save(a);
  engine::Destroy(a.profile->gameObject());
  engine::App::RunFrame();
  auto& go = engine::CreateObject("Saver");
  Device alone{nullptr, &go.AddComponent<GpgsSaveManager>()};
  Save(alone);
  EXPECT_EQ(host.calls, (Calls{"close", "text 2"}));
  Device b = StartDevice("b");
  Load(b);
  EXPECT_EQ(b.profile->Gold(), 40);
}

TEST_F(CloudSaveTest, ToBytesKeepsTheSnapshotText) {
  Device a = StartDevice("a");
  a.profile->SetGold(12);
  auto bytes = a.saver->ToBytes();
  EXPECT_EQ(a.saver->saveString, a.profile->ToJsonData());
  EXPECT_EQ(GpgsSaveManager::FromBytes(bytes), a.saver->saveString);
}

}  // namespace
