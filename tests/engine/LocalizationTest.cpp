/*
 * Checks the text tables read from JSON files, and the start-up and activation count of the social
 * layer. The localization tests write files into a temporary folder that stands in as the resource
 * folder, load one with SetLanguage, then read terms with Get and match the log against a capture.
 * Localization, Log, Paths, App and Social are reached through static calls and keep state between
 * tests, so that state is reset around the checks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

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
  // Read while the fixture is being built, which is before SetUp points the resource folder at the
  // temporary one; TearDown needs this value to put it back.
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
  // Loading succeeds although "n" holds a number: the entry is counted in the log line and the
  // text entries stay usable.
  EXPECT_TRUE(Localization::SetLanguage("English"));
  EXPECT_TRUE(cap.Contains("1 non-text entries"));
  EXPECT_EQ(Localization::Get("NoReward_0"), "No video yet");
  EXPECT_EQ(Localization::Get("Missing"), "Missing");
  EXPECT_EQ(Localization::Get("Missing"), "Missing");
  EXPECT_EQ(cap.Count("no text for \"Missing\""), 1);

  // The language name and the file name differ: "Chinese (SW)" is read from "Chinese SW.json",
  // without the parentheses, while language() keeps the full name.
  EXPECT_TRUE(Localization::SetLanguage("Chinese (SW)"));
  EXPECT_EQ(Localization::language(), "Chinese (SW)");
  EXPECT_EQ(Localization::Get("Play"), "开始");

  EXPECT_FALSE(Localization::SetLanguage("Malay"));  // no table: terms read as themselves
  EXPECT_TRUE(cap.Contains("no table for \"Malay\""));
  EXPECT_EQ(Localization::Get("Play"), "Play");
  // The failed switch to Malay counts too, so listeners are told of three changes, not two.
  EXPECT_EQ(changes, 3);
}

// Every stage scene sets the language again; what it reads must be the file as it is now, and a faulty file
// must say so every time.
TEST_F(LocFixture, EachSetLanguageSeesTheTableAsItIsNow) {
  namespace fs = std::filesystem;
  const std::string file = dir / "res/Language/English.json";
  auto aged = [&](const std::string& text) {
    testsupport::WriteFile(file, text);
    // Has to follow the write, which would set the time to now again.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
  };
  struct Step {
    const char* text;  // nullptr: the file removed
    bool aged;
    const char* play;  // what "Play" reads afterwards
    int warnings;      // "non-text entries" lines of this call
  };
  const Step steps[] = {
      {R"({"Play":"Go"})", true, "Go", 0},
      {R"({"Play":"Go"})", true, "Go", 0},          // unchanged
      {R"({"Play":"Up"})", true, "Up", 0},          // same size, other text
      {R"({"Play":"On"})", false, "On", 0},         // just written
      {R"({"Play":"Hi","n":1})", true, "Hi", 1},
      {R"({"Play":"Hi","n":1})", true, "Hi", 1},    // still faulty: said again
      {nullptr, false, "Play", 0},
      {R"({"Play":"Go"})", true, "Go", 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text ? s.text : "(removed)");
    if (!s.text) fs::remove(file);
    else if (s.aged) aged(s.text);
    else testsupport::WriteFile(file, s.text);
    // A new capture for each step, so the count covers this call alone.
    Log::Capture cap;
    EXPECT_EQ(Localization::SetLanguage("English"), s.text != nullptr);
    EXPECT_EQ(Localization::Get("Play"), s.play);
    EXPECT_EQ(cap.Count("non-text entries"), s.warnings);
  }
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
