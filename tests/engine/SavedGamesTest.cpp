/*
 * Exercises sign-in and saved games, whose answers arrive by callback on a later frame, with files
 * in a fresh temporary folder. A device is a data folder under that root, and switching devices
 * reloads the sign-in state. The helpers turn an asynchronous request into a plain call: they
 * issue it, run one frame so that the callback fires, and hand back what it delivered. Sign-in has
 * to come before Open, and Open before Commit or Read. The service state is process-wide, so SetUp
 * resets it before each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "engine/core/App.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/SavedGames.h"

using namespace engine::sdk;
using engine::App;

namespace {

class SavedGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the six X characters in place, so the pattern has to be a writable string.
    // The folder it creates is unique to this test.
    std::string pattern = (std::filesystem::temp_directory_path() / "lumoria-saved-XXXXXX").string();
    root = mkdtemp(pattern.data());
    App::Reset();
    SavedGames::SetCloudDir("");
    SavedGames::ClearFailures();
    GameServices::SetSignInResult(true);
    // Comes last: it reloads from a folder that holds no sign-in yet, so a test begins signed out.
    Device("a");
  }
  void TearDown() override {
    App::Reset();
    GameServices::SetSignInResult(true);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  void Device(const std::string& name) {
    engine::Paths::SetDataDir(root + "/" + name);
    // Follows the folder change, so that the sign-in state is the new device's and not the
    // previous one's.
    GameServices::Reload();
  }
  bool SignIn() {
    // Stays empty until the callback runs, which separates no answer yet from an answer of false.
    std::optional<bool> result;
    GameServices::Authenticate([&](bool ok) { result = ok; });
    EXPECT_FALSE(result) << "answers on a later frame";
    App::RunFrame();
    EXPECT_TRUE(result);
    return result.value_or(false);
  }
  SavedMeta Open(const std::string& name, SavedGameRequestStatus* status) {
    SavedMeta game;
    bool answered = false;
    SavedGames::Open(name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
                     [&](SavedGameRequestStatus s, const SavedMeta& g) {
                       *status = s;
                       game = g;
                       answered = true;
                     });
    EXPECT_FALSE(answered);
    // The callback writes to locals by reference, so the frame has to run before this function
    // returns.
    App::RunFrame();
    EXPECT_TRUE(answered);
    return game;
  }
  SavedGameRequestStatus Commit(const SavedMeta& game, const std::string& text) {
    // Starts as an error, so a callback that does not arrive is not taken for success.
    SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
    SavedGames::Commit(game, Bytes(text.begin(), text.end()), [&](SavedGameRequestStatus s, const SavedMeta&) { status = s; });
    App::RunFrame();
    return status;
  }
  // An empty optional means that nothing was ever written, while an empty Bytes is a save of zero
  // length.
  std::optional<Bytes> Read(const SavedMeta& game, SavedGameRequestStatus* status) {
    std::optional<Bytes> data;
    SavedGames::Read(game, [&](SavedGameRequestStatus s, const std::optional<Bytes>& d) {
      *status = s;
      data = d;
    });
    App::RunFrame();
    return data;
  }
  std::string root;
};

TEST_F(SavedGamesTest, SignInIsPerDeviceAndPersists) {
  EXPECT_FALSE(GameServices::IsAuthenticated());
  EXPECT_FALSE(SavedGames::HasClient());
  EXPECT_TRUE(SignIn());
  EXPECT_TRUE(SavedGames::HasClient());
  EXPECT_TRUE(std::filesystem::exists(root + "/a/gameservices.json"));
  Device("b");
  EXPECT_FALSE(GameServices::IsAuthenticated());
  Device("a");
  EXPECT_TRUE(GameServices::IsAuthenticated());
  GameServices::SignOut();
  EXPECT_FALSE(SavedGames::HasClient());
  // Reloading after the sign-out shows that it was stored and not just changed in memory.
  GameServices::Reload();
  EXPECT_FALSE(GameServices::IsAuthenticated());

  GameServices::SetSignInResult(false);
  EXPECT_FALSE(SignIn());
  EXPECT_FALSE(GameServices::IsAuthenticated());
  EXPECT_EQ(GameServices::ParseSignInSetting("ok"), std::optional<bool>(true));
  EXPECT_EQ(GameServices::ParseSignInSetting("fail"), std::optional<bool>(false));
  EXPECT_EQ(GameServices::ParseSignInSetting("maybe"), std::nullopt);
}

TEST_F(SavedGamesTest, CommitThenReadRoundTripsThroughAFile) {
  ASSERT_TRUE(SignIn());
  SavedGameRequestStatus status;
  SavedMeta game = Open("SaveData", &status);
  ASSERT_EQ(status, SavedGameRequestStatus::Success);
  EXPECT_TRUE(game.isOpen);
  EXPECT_EQ(game.description, "");

  // Never written: no data at all.
  auto none = Read(game, &status);
  // Reading a save that does not exist is no error; the absence shows in the data, not in the
  // status.
  EXPECT_EQ(status, SavedGameRequestStatus::Success);
  EXPECT_FALSE(none);

  EXPECT_EQ(Commit(game, "{\"_gold\":5}"), SavedGameRequestStatus::Success);
  const std::string file = root + "/a/savedgames/SaveData.bin";
  EXPECT_EQ(engine::Files::ReadAll(file).value_or(""), "{\"_gold\":5}");
  auto data = Read(game, &status);
  ASSERT_TRUE(data);
  EXPECT_EQ(std::string(data->begin(), data->end()), "{\"_gold\":5}");

  EXPECT_EQ(Commit(game, ""), SavedGameRequestStatus::Success);
  data = Read(game, &status);
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->empty());
  for (const auto& entry : std::filesystem::directory_iterator(root + "/a/savedgames"))
    EXPECT_EQ(entry.path().filename(), "SaveData.bin");  // no temporary left behind
}

TEST_F(SavedGamesTest, AnotherDeviceSeesTheAccountsSavesOnlyThroughTheSameCloudFolder) {
  ASSERT_TRUE(SignIn());
  SavedGameRequestStatus status;
  SavedMeta game = Open("SaveData", &status);
  ASSERT_EQ(Commit(game, "x"), SavedGameRequestStatus::Success);
  Device("b");
  ASSERT_TRUE(SignIn());
  game = Open("SaveData", &status);
  EXPECT_FALSE(Read(game, &status));  // its own folder is empty

  SavedGames::SetCloudDir(root + "/account");
  game = Open("SaveData", &status);
  ASSERT_EQ(Commit(game, "shared"), SavedGameRequestStatus::Success);
  // Device a is still signed in from the start of the test. Its own folder holds "x", so reading
  // "shared" shows that the cloud folder is used instead.
  Device("a");
  game = Open("SaveData", &status);
  auto data = Read(game, &status);
  ASSERT_TRUE(data);
  EXPECT_EQ(std::string(data->begin(), data->end()), "shared");
  SavedGames::SetCloudDir("");
}

TEST_F(SavedGamesTest, RefusalsAndFailures) {
  SavedGameRequestStatus status;
  Open("SaveData", &status);
  EXPECT_EQ(status, SavedGameRequestStatus::AuthenticationError);

  ASSERT_TRUE(SignIn());
  for (const char* name : {"", "../x", "a/b", "..", "a b", "x\\y"}) {
    SCOPED_TRACE(name);
    SavedMeta game = Open(name, &status);
    EXPECT_EQ(status, SavedGameRequestStatus::BadInputError);
    // Committing what a refused Open handed back is refused in turn.
    EXPECT_EQ(Commit(game, "x"), SavedGameRequestStatus::BadInputError);
  }
  // This is where "../x" would have landed: savedgames/../x.bin is a/x.bin.
  EXPECT_FALSE(std::filesystem::exists(root + "/a/x.bin"));

  SavedGames::FailNext(SavedGames::Request::Open, SavedGameRequestStatus::TimeoutError);
  SavedMeta game = Open("SaveData", &status);
  EXPECT_EQ(status, SavedGameRequestStatus::TimeoutError);
  game = Open("SaveData", &status);  // only the next one
  EXPECT_EQ(status, SavedGameRequestStatus::Success);
  SavedGames::FailNext(SavedGames::Request::Commit, SavedGameRequestStatus::InternalError);
  EXPECT_EQ(Commit(game, "x"), SavedGameRequestStatus::InternalError);
  // Nothing was committed earlier in this test, so the file's absence shows that the failed commit
  // wrote nothing.
  EXPECT_FALSE(std::filesystem::exists(root + "/a/savedgames/SaveData.bin"));
  EXPECT_EQ(ToString(SavedGameRequestStatus::TimeoutError), "TimeoutError");
}

TEST_F(SavedGamesTest, LeaderboardKeepsTheBestAndNeedsSignIn) {
  GameServices::ReportScore("board", 10);
  // A score reported while signed out is dropped.
  EXPECT_FALSE(GameServices::LeaderboardScore("board"));
  ASSERT_TRUE(SignIn());
  GameServices::ReportScore("board", 10);
  GameServices::ReportScore("board", 4);
  GameServices::ReportProgress("ach", 100.0);
  // The values below survive a reload, and the later 4 has not replaced the better 10.
  GameServices::Reload();
  EXPECT_EQ(GameServices::LeaderboardScore("board"), std::optional<int64_t>(10));
  EXPECT_EQ(GameServices::AchievementProgress("ach"), std::optional<double>(100.0));
}

}  // namespace
