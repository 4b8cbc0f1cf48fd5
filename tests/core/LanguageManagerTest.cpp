/*
 * Follows the player's language from its sources to its uses. On Init a stored number from 1 to 16
 * decides; otherwise the device language is mapped to a number, with English where none matches,
 * and stored in the profile. The manager then hands the name to Localization, which holds the
 * active language. Application and Localization keep static state, so the fixture resets both
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ProfileTestSupport.h"
#include "core/LanguageManager.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/sdk/Application.h"
#include "engine/sdk/Localization.h"

using engine::sdk::Application;
using engine::sdk::Localization;

namespace {

class LanguageTest : public profile_test::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    Application::Reset();
    Localization::Reset();
  }
  void TearDown() override {
    Application::Reset();
    Localization::Reset();
    ProfileTest::TearDown();
  }
  static LanguageManager& NewManager() { return engine::CreateObject("LanguageManager").AddComponent<LanguageManager>(); }
};

TEST_F(LanguageTest, FirstStartTakesTheDeviceLanguageAndStoresIt) {
  struct Case {
    const char* device;
    int number;
    const char* name;
  };
  const Case cases[] = {{"German", 3, "German"},          {"Dutch", 1, "English"},
                        {"English", 1, "English"},        {"Malay", 1, "English"},  // Malay only by choice
                        {"ChineseSimplified", 11, "Chinese (SW)"}, {"ChineseTraditional", 12, "Chinese (TW)"},
                        {"Arabic", 16, "Arabic"},         {"Unknown", 1, "English"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    engine::App::Reset();
    PlayerData& profile = NewProfile();
    // Zero means that no language has been chosen, which sends Init to the device language; a
    // stored number from 1 to 16 would win and hide the case under test.
    profile.SetNumLanguage(0);
    Application::SetSystemLanguage(c.device);
    LanguageManager& lm = NewManager();
    lm.Init();
    EXPECT_EQ(profile.NumLanguage(), c.number);
    EXPECT_EQ(lm.Language, c.name);
    EXPECT_EQ(Localization::language(), c.name);
  }
}

TEST_F(LanguageTest, StoredNumberWinsOverALaterDeviceChangeAndABadNumberFallsBack) {
  Application::SetSystemLanguage("de_DE.UTF-8");
  NewProfile().LoadData();
  NewManager().Init();

  Application::SetSystemLanguage("French");
  // The device now says French, but the 3 stored by the first start, matched from the locale text
  // de_DE.UTF-8, survives the restart.
  PlayerData& again = Restart();
  EXPECT_EQ(again.NumLanguage(), 3);
  LanguageManager& lm = NewManager();
  lm.Init();
  EXPECT_EQ(lm.Language, "German");

  again.SetNumLanguage(99);  // tampered or from a newer build
  // 99 lies outside 1 to 16, so Init treats it like no choice: it takes the present device
  // language, French, and overwrites the number with 2.
  lm.Init();
  EXPECT_EQ(again.NumLanguage(), 2);
  EXPECT_EQ(lm.Language, "French");
}

TEST_F(LanguageTest, SetLanguageStoresTheChoiceAndTurnsAnythingElseIntoEnglish) {
  PlayerData& profile = NewProfile();
  LanguageManager& lm = NewManager();
  lm.SetLanguage(14);
  EXPECT_EQ(profile.NumLanguage(), 14);
  EXPECT_EQ(Localization::language(), "Malay");
  for (int bad : {0, 17, -3}) {
    // Starting each round from 10 (Japanese) makes the change to 1 visible; otherwise the English
    // left by the previous bad number would satisfy the check.
    lm.SetLanguage(10);
    lm.SetLanguage(bad);
    EXPECT_EQ(profile.NumLanguage(), 1) << bad;
    EXPECT_EQ(Localization::language(), "English") << bad;
  }
  EXPECT_EQ(Restart().NumLanguage(), 1);  // the choice is a profile write
}

TEST_F(LanguageTest, LanguageNameAndNotificationNumbering) {
  PlayerData& profile = NewProfile();
  LanguageManager& lm = NewManager();
  profile.SetNumLanguage(0);
  EXPECT_EQ(lm.GetLanguages(), std::nullopt);
  EXPECT_EQ(lm.GetLanguagesForNotification(), 0);
  profile.SetNumLanguage(17);
  EXPECT_EQ(lm.GetLanguages(), std::nullopt);
  EXPECT_EQ(lm.GetLanguagesForNotification(), 0);
  profile.SetNumLanguage(10);
  EXPECT_EQ(lm.GetLanguages(), std::optional<std::string>("Japanese"));

  // Entry n - 1 holds the notification number for language n, so Japanese (10) gives 4. The
  // numbers 0 to 15 each occur once, and language 9 gives 0, the same answer as an unset or
  // out-of-range language.
  const int notification[] = {1, 7, 5, 6, 14, 8, 12, 13, 0, 4, 2, 3, 9, 10, 11, 15};
  for (int n = 1; n <= 16; ++n) {
    profile.SetNumLanguage(n);
    EXPECT_EQ(lm.GetLanguagesForNotification(), notification[n - 1]) << n;
    EXPECT_EQ(lm.GetLanguages(), std::optional<std::string>(LanguageManager::LanguageName(n)));
  }
}

// Every language the player can pick has a table that knows every English term.
TEST_F(LanguageTest, ShippedTablesCoverEveryLanguageAndTerm) {
  auto english = engine::Resources::LoadText("Language/English");
  ASSERT_TRUE(english);
  auto table = engine::ParseJson(*english, "English");
  ASSERT_TRUE(table && table->is_object());
  // Two required terms keep the loop over the keys from passing on an empty table.
  ASSERT_TRUE(table->contains("SuccessLoad") && table->contains("NotConnectNetwork"));
  for (int n = 1; n <= LanguageManager::kLanguageCount; ++n) {
    const char* name = LanguageManager::LanguageName(n);
    SCOPED_TRACE(name);
    engine::Log::Capture cap;
    EXPECT_TRUE(Localization::SetLanguage(name));
    for (auto it = table->begin(); it != table->end(); ++it) EXPECT_TRUE(Localization::Has(it.key())) << it.key();
    EXPECT_FALSE(cap.Contains("ignored"));
  }
}

}  // namespace
