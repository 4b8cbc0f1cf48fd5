#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/sdk/Localization.h"
#include "engine/sdk/Social.h"
#include "support/TempDir.h"

using namespace engine;
using namespace engine::sdk;

namespace {
struct LocFixture : ::testing::Test {
  testsupport::TempDir dir;
  std::string oldRes = Paths::resDir();
  void SetUp() override {
    Paths::SetResDir(dir / "res");
    Localization::Reset();
    Log::ResetOnce();
  }
  void TearDown() override {
    Paths::SetResDir(oldRes);
    Localization::Reset();
  }
};
}  // namespace

TEST_F(LocFixture, TermsByLanguageAndMissingTermsEchoOnce) {
  testsupport::WriteFile(dir / "res/Language/English.json", R"({"Play":"Play","NoReward_0":"No video yet","n":3})");
  testsupport::WriteFile(dir / "res/Language/Chinese SW.json", R"({"Play":"开始"})");
  int changes = 0;
  Localization::onLanguageChanged.Add([&] { ++changes; });

  Log::Capture cap;
  EXPECT_TRUE(Localization::SetLanguage("English"));
  EXPECT_TRUE(cap.Contains("1 non-text entries"));
  EXPECT_EQ(Localization::Get("NoReward_0"), "No video yet");
  EXPECT_EQ(Localization::Get("Missing"), "Missing");
  EXPECT_EQ(Localization::Get("Missing"), "Missing");
  EXPECT_EQ(cap.Count("no text for \"Missing\""), 1);

  EXPECT_TRUE(Localization::SetLanguage("Chinese (SW)"));
  EXPECT_EQ(Localization::language(), "Chinese (SW)");
  EXPECT_EQ(Localization::Get("Play"), "开始");

  EXPECT_FALSE(Localization::SetLanguage("Malay"));  // no table: terms read as themselves
  EXPECT_TRUE(cap.Contains("no table for \"Malay\""));
  EXPECT_EQ(Localization::Get("Play"), "Play");
  EXPECT_EQ(changes, 3);
}

TEST(Social, InitCompletesNextFrameAndActivationsCount) {
  App::Reset();
  Social::Reset();
  bool done = false;
  Social::Init([&] { done = true; });
  EXPECT_FALSE(Social::IsInitialized());
  App::RunFrame();
  EXPECT_TRUE(done && Social::IsInitialized());
  Social::ActivateApp();
  Social::ActivateApp();
  EXPECT_EQ(Social::activations(), 2);
  Social::Reset();
}
