// The settings screen: switches the sound obeys at once and the profile keeps, sign-in, cloud save and load.
#include <gtest/gtest.h>

#include "core/GpgsManager.h"
#include "core/GpgsSaveManager.h"
#include "core/LanguageManager.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/Localization.h"
#include "engine/sdk/SavedGames.h"
#include "lobby/LanguagePopup.h"
#include "lobby/LobbyFixture.h"
#include "lobby/LoadQuestionPopup.h"
#include "lobby/PrivacyPolicyPopup.h"
#include "lobby/SetupPopup.h"
#include "play/TextLogPopup.h"

using namespace lobby_test;

namespace {

// Drives the settings, language and consent popups through their own handlers and checks what
// reaches the profile, the audio sources and the cloud. The fixture adds one object with the
// sound, sign-in, save and language services to the lobby, because the popups act through them.
// Most service answers take some frames, so tests run frames between a click and its check. A test
// that rebuilds the lobby must call AddServices again before it uses music or sound.
class SettingsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    // The cloud folder sits beside the profile data under the test's own directory. It is set
    // before the services are created and stays the same when a test moves the profile to another
    // data folder.
    engine::sdk::SavedGames::SetCloudDir(dir.Sub("account"));
    AddServices();
  }
  void AddServices() {
    auto& go = engine::CreateObject("Services");
    music = &go.AddComponent<engine::AudioSource>();
    sound = &go.AddComponent<SoundManager>();
    sound->BGMSource = music;
    sound->SFXSource.emplace_back(&go.AddComponent<engine::AudioSource>());
    go.AddComponent<GpgsManager>();
    go.AddComponent<GpgsSaveManager>();
    go.AddComponent<LanguageManager>();
    // One frame lets the new components start before a test presses anything.
    engine::App::RunFrame();
  }
  SetupPopup& OpenSettings() {
    engine::GameObject* go = host->OnClickSetup();
    engine::App::RunFrame();
    return *go->GetComponent<SetupPopup>();
  }
  // Finds the message on screen by comparing the popup's localization term with TermFor(0) to
  // TermFor(5), and gives -1 when none matches. The first matching child wins, so a test closes
  // the earlier message before it looks for the next. Popups already marked for destruction are
  // passed over, since they stay among the children until a frame removes them.
  int Message() const {
    for (auto* c : host->gameObject().children())
      if (auto* log = c->GetComponent<TextLogPopup>(); log && !c->isPendingDestroy())
        for (int n = 0; n < 6; ++n)
          if (log->_localization && log->_localization->term() == TextLogPopup::TermFor(n)) return n;
    return -1;
  }
  // Closes the messages and spinners over the settings.
  void CloseAll() {
    for (auto* c : host->gameObject().children())
      if (!c->GetComponent<SetupPopup>()) engine::Destroy(*c);
    engine::App::RunFrame();
  }
  engine::AudioSource* music = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(SettingsTest, SwitchesActAtOnceAndSurviveARestart) {
  SetupPopup& setup = OpenSettings();
  EXPECT_TRUE(setup._soundBGM->isOn());
  setup._soundBGM->SetIsOn(false);
  EXPECT_EQ(music->volume(), 0.0f) << "the music stops at the switch";
  EXPECT_FALSE(profile->IsPlayBGM());
  // Switching on again shows that the volume comes back to its set level, and the next line
  // switches off again so that the restart has an off state to find.
  setup._soundBGM->SetIsOn(true);
  EXPECT_FLOAT_EQ(music->volume(), SetupPopup::kMusicVolume);
  setup._soundBGM->SetIsOn(false);
  setup._soundSFX->SetIsOn(false);
  EXPECT_EQ(sound->SFXSource[0]->volume(), 0.0f);
  setup._push->SetIsOn(false);

  Restart();
  AddServices();
  EXPECT_FALSE(profile->IsPlayBGM());
  EXPECT_FALSE(profile->IsPlaySFX());
  EXPECT_FALSE(profile->IsPush());
  SetupPopup& again = OpenSettings();
  EXPECT_FALSE(again._soundBGM->isOn());
  EXPECT_FALSE(again._soundSFX->isOn());
  EXPECT_FALSE(again._push->isOn());
  // This is the source AddServices made after the restart, not the one silenced above.
  EXPECT_EQ(music->volume(), 0.0f);
}

TEST_F(SettingsTest, SignInButtonsFollowTheServiceNextFrame) {
  SetupPopup& setup = OpenSettings();
  EXPECT_TRUE(setup.LoginButton->activeSelf());
  EXPECT_FALSE(setup.LogoutButton->activeSelf());
  setup.OnClickLogin();
  engine::App::RunFrames(3);
  EXPECT_FALSE(setup.LoginButton->activeSelf());
  EXPECT_TRUE(setup.LogoutButton->activeSelf());
  setup.OnClickLogout();
  engine::App::RunFrames(2);
  EXPECT_TRUE(setup.LoginButton->activeSelf());
}

TEST_F(SettingsTest, CloudMessages) {
  SetupPopup& setup = OpenSettings();
  setup.OnClickLoad();
  EXPECT_EQ(Message(), 3) << "not signed in";
  CloseAll();
  setup.OnClickSave();
  engine::App::RunFrames(4);
  EXPECT_EQ(Message(), 2);
  CloseAll();
  engine::sdk::Application::SetOffline(true);
  setup.OnClickSave();
  // No frame runs between the click and this check, so the offline message has to come from the
  // click itself.
  EXPECT_EQ(Message(), 5);
  CloseAll();
  setup.OnClickLoad();
  EXPECT_EQ(Message(), 5);
}

TEST_F(SettingsTest, SaveOnOneDeviceLoadOnAnother) {
  profile->SetGold(4321);
  profile->SetLevelStartCount(1, 3);
  profile->SetLevelStartCount(2, 2);
  SetupPopup& setup = OpenSettings();
  setup.OnClickLogin();
  engine::App::RunFrames(3);
  setup.OnClickSave();
  engine::App::RunFrames(6);
  EXPECT_EQ(Message(), 0);

  // A second device: its own data folder, the same account.
  engine::App::Reset();
  // The data folder changes after the reset and before the lobby is built, so the profile starts
  // from an empty folder. The zero star count below proves that the later values come from the
  // cloud.
  profile_test::UseDataDir(dir.Sub("other"));
  BuildLobby();
  AddServices();
  EXPECT_EQ(profile->GetTotalStarCount(), 0);
  SetupPopup& other = OpenSettings();
  other.OnClickLogin();
  engine::App::RunFrames(3);
  other.OnClickLoad();
  // Loading would replace local progress, so the click opens a question first and the load starts
  // from that popup's button.
  auto* question = Top<LoadQuestionPopup>();
  ASSERT_NE(question, nullptr);
  question->OnClickLoadButton();
  engine::App::RunFrames(6);
  EXPECT_EQ(Message(), 1);
  EXPECT_EQ(profile->Gold(), 4321);
  // The 3 and 2 stars saved on the first device.
  EXPECT_EQ(profile->GetTotalStarCount(), 5);
  for (auto* c : host->gameObject().children()) EXPECT_NE(c->name(), "Popup_Loading") << "the spinner went";
}

TEST_F(SettingsTest, LanguageChooserAppliesAtOnceAndGuardsItsIndex) {
  profile->SetNumLanguage(0);
  engine::sdk::Application::SetSystemLanguage("Korean");
  engine::GameObject* go = host->OnClickLanguage();
  engine::App::RunFrame();
  auto* pop = go->GetComponent<LanguagePopup>();
  EXPECT_EQ(profile->NumLanguage(), 9) << "the device language's entry is chosen";
  // Saved language numbers count from 1 and the toggles from 0, so number 9 is toggle 8, and
  // toggle 9 below stores 10.
  EXPECT_TRUE(pop->_language[8]->GetComponent<engine::ui::Toggle>()->isOn());
  pop->_language[9]->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
  EXPECT_EQ(profile->NumLanguage(), 10);
  EXPECT_EQ(LanguageManager::GetInstance()->Language, "Japanese");
  EXPECT_EQ(engine::sdk::Localization::Get("Settings"), "設定");
  pop->OffPopupSetting();
  engine::App::RunFrame();

  profile->SetNumLanguage(40);  // from an old snapshot
  go = host->OnClickLanguage();
  engine::App::RunFrame();
  // 40 lies beyond the list, so the chooser falls back to its first entry instead of indexing with
  // it.
  EXPECT_TRUE(go->GetComponent<LanguagePopup>()->_language[0]->GetComponent<engine::ui::Toggle>()->isOn());
}

}  // namespace

namespace {

TEST_F(SettingsTest, ConsentStaysUntilEverySwitchIsOn) {
  for (int language : {9, 1}) {
    profile->SetNumLanguage(language);
    engine::GameObject* go = engine::Instantiate("Popup_PrivacyPolicy_KR", &host->transform());
    engine::App::RunFrame();
    auto* consent = go->GetComponent<PrivacyPolicyPopup>();
    consent->PressedBackKey();
    EXPECT_FALSE(go->isPendingDestroy());
    consent->_toggleList[0]->SetIsOn(true);
    consent->PrivacyCheck();
    EXPECT_FALSE(go->isPendingDestroy()) << "one switch is still off";
    consent->_toggleList[1]->SetIsOn(true);
    // The same back key that was refused at the start now closes the popup. It is only marked for
    // destruction, so go can still be read until the next frame.
    consent->PressedBackKey();
    EXPECT_TRUE(go->isPendingDestroy());
    engine::App::RunFrame();
  }
  EXPECT_TRUE(profile->IsTermsOfUse_KR());
  EXPECT_TRUE(profile->IsTermsOfUse_EU());
}

}  // namespace
