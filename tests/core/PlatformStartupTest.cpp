/*
 * Exercises the start-up services around the game: the social SDK's activation reports, the
 * analytics dependency check with its push subscription, the log lines for push messages, and the
 * debug logger. The managers are created as components and started with Init; their work finishes
 * over frames or on a worker, so their tests run frames or join the workers before looking at
 * counters and events. The SDK state is static, so the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/DebugX.h"
#include "core/FaceBookManager.h"
#include "core/FirebaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Messaging.h"
#include "engine/sdk/Social.h"
#include "engine/sdk/Workers.h"
#include "support/TempDir.h"

using engine::App;
using engine::Log;
using engine::sdk::Analytics;
using engine::sdk::Messaging;
using engine::sdk::PushMessage;
using engine::sdk::Social;
using engine::sdk::Workers;

namespace {

class PlatformTest : public CoreTest {
 protected:
  testsupport::TempDir dir;
  // Initialised when the fixture is constructed, before SetUp redirects the data directory, so it
  // holds the original path. TearDown puts that back while dir still exists, as members are
  // destroyed later.
  std::string oldData = engine::Paths::dataDir();
  void SetUp() override {
    CoreTest::SetUp();
    engine::Paths::SetDataDir(dir.path());
    Social::Reset();
    Messaging::Reset();
    Analytics::ClearEvents();
    Analytics::SetDependenciesAvailable(true);
  }
  void TearDown() override {
    // Joined first, so that no worker still running can log an event or subscribe after the resets
    // below.
    Workers::JoinAll();
    Social::Reset();
    Messaging::Reset();
    Analytics::ClearEvents();
    Analytics::SetDependenciesAvailable(true);
    engine::Paths::SetDataDir(oldData);
    CoreTest::TearDown();
  }
};

TEST_F(PlatformTest, EachStartAndResumeReportsOneActivation) {
  auto& fb = engine::CreateObject("FaceBookManager").AddComponent<FaceBookManager>();
  fb.Init();
  App::RunFrames(2);
  EXPECT_TRUE(Social::IsInitialized());
  EXPECT_EQ(Social::activations(), 1);
  App::SendApplicationPause(true);
  EXPECT_EQ(Social::activations(), 1);
  App::SendApplicationPause(false);
  EXPECT_EQ(Social::activations(), 2);
  App::SendApplicationPause(false);  // no pause before it
  EXPECT_EQ(Social::activations(), 2);
}

TEST_F(PlatformTest, DependencyCheckLogsLoginAndSubscribesPush) {
  auto& fm = engine::CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
  fm.Init();
  // The check runs on a worker; reading the events before it is joined could find the list still
  // empty.
  Workers::JoinAll();
  auto events = Analytics::events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "login");
  EXPECT_TRUE(events[0].params.empty());
  EXPECT_EQ(Messaging::subscribers(), 2);

  Log::Capture cap;
  Messaging::DeliverToken("push", "tok-3f9a-secret");
  // The line ends after the colon: the arrival of a token is logged, its text is not.
  EXPECT_EQ(cap.lines(), std::vector<std::string>{"info Received Registration Token: "});
  EXPECT_FALSE(cap.Contains("tok-3f9a-secret"));
}

TEST_F(PlatformTest, FailedDependencyCheckSetsNothingUp) {
  Analytics::SetDependenciesAvailable(false);
  auto& fm = engine::CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
  Log::Capture cap;
  fm.Init();
  Workers::JoinAll();
  EXPECT_TRUE(Analytics::events().empty());
  EXPECT_EQ(Messaging::subscribers(), 0);
  EXPECT_EQ(cap.Count("error FirebaseManager: could not resolve all analytics dependencies: Unavailable"), 1);
}

TEST_F(PlatformTest, PushMessageLines) {
  PushMessage full;
  full.from = "/topics/news";
  full.notification = engine::sdk::PushNotification{"Daily bonus", "Your gift is ready"};
  full.data = {{"stage", "12"}, {"kind", "gift"}};
  {
    Log::Capture cap;
    FirebaseManager::OnMessageReceived("push-service", full);
    // The sender argument and the message's own from field get separate lines. Data entries are
    // expected in key order, so kind precedes stage although stage was given first.
    EXPECT_EQ(cap.lines(), (std::vector<std::string>{
                               "info Received a new message from: push-service", "info title: Daily bonus",
                               "info body: Your gift is ready", "info from: /topics/news", "info data:",
                               "info   kind: gift", "info   stage: 12"}));
  }
  {
    Log::Capture cap;
    // Parts that are empty produce no line at all, not even the data heading.
    FirebaseManager::OnMessageReceived("push-service", PushMessage{});
    EXPECT_EQ(cap.lines(), std::vector<std::string>{"info Received a new message from: push-service"});
  }
}

TEST_F(PlatformTest, DebugXWritesNormalAndErrorLines) {
  Log::Capture cap;
  DebugX::Log("board ready");
  DebugX::Log(42);
  DebugX::LogError(std::string("tile missing"));
  EXPECT_EQ(cap.lines(), (std::vector<std::string>{"info board ready", "info 42", "error tile missing"}));
}

}  // namespace
