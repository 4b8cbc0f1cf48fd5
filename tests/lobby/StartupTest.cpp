// The start-up: first scene, loading sequence, the keep-alive services, and the lobby's intro.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AdsManager.h"
#include "core/BannerManager.h"
#include "core/DataContainer.h"
#include "core/FaceBookManager.h"
#include "core/FirebaseManager.h"
#include "core/GpgsManager.h"
#include "core/GpgsSaveManager.h"
#include "core/LanguageManager.h"
#include "core/LoadingImageManager.h"
#include "core/PlayerData.h"
#include "core/ProfileTestSupport.h"
#include "core/SoundManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Application.h"
#include "engine/sdk/Workers.h"
#include "engine/ui/UiSystem.h"
#include "lobby/IntroController.h"
#include "lobby/LoadScene.h"
#include "lobby/LoadingBarController.h"
#include "lobby/MainScene.h"
#include "lobby/DynamicWorldMap.h"
#include "lobby/NextStageButton.h"
#include "lobby/StageButton.h"
#include "lobby/StartScene.h"
#include "lobby/WeeklyBonusPop.h"
#include "play/GameScene.h"
#include "play/PopupManager.h"
#include "play/PopupSetting.h"
#include "play/StageManager.h"

using engine::App;
using engine::Log;
using engine::SceneManager;

namespace {

// Stands in for the terms popup: the consent itself is the settings screens' business.
class TermsProbe : public PopupSetting {
 public:
  // Only OffPopupSetting does anything: it destroys the popup object, so closing the probe really
  // removes it.
  void PressedBackKey() override {}
  void OnPopupSetting() override {}
  void OffPopupSetting() override { engine::Destroy(gameObject()); }
};

class StartupTest : public profile_test::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    Log::SetEcho(false);
    engine::InputSystem::Install();
    engine::RenderSystem::Install();
    engine::UiSystem::Install();
    engine::sdk::Ads::Reset();
    engine::sdk::Application::Reset();
    // A function-local static runs its initialiser once per process, so scenes and the popup
    // template are registered by the first test and reused by the later ones.
    static const bool registered = [] {
      RegisterStartScene();
      RegisterLoadScene();
      RegisterMainScene();
      RegisterGameScene();
      engine::Templates::Register("Popup_PrivacyPolicy_KR", [](engine::GameObject& root) { root.AddComponent<TermsProbe>(); });
      return true;
    }();
    (void)registered;
    // These are statics and outlive a test's objects. They are cleared here and the two loading
    // flags again in TearDown, so neither an earlier suite nor a later one sees a leftover value.
    LoadingImageManager::_isGameStart = false;
    LoadingImageManager::CallLoadingPopup = false;
    NextStageButton::startupStage = 0;
  }
  void TearDown() override {
    // Background work is joined first, so no worker is still running while the services and the
    // profile below are reset.
    engine::sdk::Workers::JoinAll();
    engine::sdk::Ads::Reset();
    engine::sdk::Application::Reset();
    LoadingImageManager::_isGameStart = false;
    LoadingImageManager::CallLoadingPopup = false;
    ProfileTest::TearDown();
  }

  // Runs frames until `scene` is the active one; false when it never comes.
  static bool RunUntilScene(const std::string& scene, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      // The name alone is not enough. After LoadScene the old scene is still active until the
      // switch happens, so waiting for the lobby during a second start-up begun in the lobby would
      // end before a single frame ran. The check comes before the frame, so a scene that is
      // already settled costs no frame.
      if (SceneManager::activeSceneName() == scene && !SceneManager::switchPending()) return true;
      App::RunFrame();
    }
    return false;
  }

  template <class T>
  static size_t Count() {
    return engine::FindObjectsOfType<T>().size();
  }
  // Exactly one is expected, so the check fails both for a service that was lost in a scene change
  // and for one that was made twice. The label tells the call sites apart in the output.
  static void ExpectEachServiceOnce(const std::string& where) {
    EXPECT_EQ(Count<PlayerData>(), 1u) << where;
    EXPECT_EQ(Count<SoundManager>(), 1u) << where;
    EXPECT_EQ(Count<DataContainer>(), 1u) << where;
    EXPECT_EQ(Count<LanguageManager>(), 1u) << where;
    EXPECT_EQ(Count<AdsManager>(), 1u) << where;
    EXPECT_EQ(Count<BannerManager>(), 1u) << where;
    EXPECT_EQ(Count<GpgsManager>(), 1u) << where;
    EXPECT_EQ(Count<GpgsSaveManager>(), 1u) << where;
    EXPECT_EQ(Count<FaceBookManager>(), 1u) << where;
    EXPECT_EQ(Count<FirebaseManager>(), 1u) << where;
  }

  // The lobby as the start-up leaves it: a loaded profile that lives on, then "MainScene".
  PlayerData& LobbyWithProfile(bool firstEntry) {
    PlayerData& p = NewProfile();
    p.LoadData();
    // Must come before the scene load below, which would otherwise take the profile object away
    // and leave the returned reference dangling.
    engine::DontDestroyOnLoad(p.gameObject());
    // Set before the lobby is loaded so that the intro finds it when it starts: true lets the
    // intro show, false makes it hide as after a stage.
    LoadingImageManager::_isGameStart = firstEntry;
    SceneManager::LoadSceneImmediate(kMainScene);
    return p;
  }
  // Needs a loaded lobby, because at(0) has nothing to return without an intro.
  static IntroController& Intro() { return *engine::FindObjectsOfType<IntroController>().at(0); }
};

TEST_F(StartupTest, LoadingBarClimbsAStepAFrameAndSaysWhenItIsThere) {
  auto& bar = engine::CreateObject("Bar").AddComponent<LoadingBarController>();
  bar._Persent = 10;
  bar._Checking = false;  // as the loading sequence does before each target
  App::RunFrame();
  // The fill moves 0.05 a frame and _Persent is in hundredths, so 10 means a fill of 0.10, two
  // steps from empty.
  EXPECT_FLOAT_EQ(bar.fill(), 0.05f);
  EXPECT_FALSE(bar._Checking);
  App::RunFrame();
  EXPECT_FLOAT_EQ(bar.fill(), 0.10f);
  EXPECT_TRUE(bar._Checking) << "from an empty bar, 10 % is reached in the second frame";
  bar._Checking = false;
  bar._Persent = 90;
  // From 0.10 to 0.90 is 0.80, or 16 steps of 0.05. After 15 frames the fill is about 0.85 and the
  // flag must still be down; the next frame arrives.
  App::RunFrames(15);
  EXPECT_FALSE(bar._Checking);
  App::RunFrame();
  EXPECT_TRUE(bar._Checking);
  // Compared with a tolerance because adding 0.05 many times in floating point does not land
  // exactly on 0.90.
  EXPECT_NEAR(bar.fill(), 0.90f, 1e-4f);
  bar._Persent = 30;  // a lower target never lowers the fill
  App::RunFrames(3);
  EXPECT_NEAR(bar.fill(), 0.90f, 1e-4f);
}

TEST_F(StartupTest, StartUpRunsItsStepsInOrderAndHandsOverToTheLobby) {
  // The capture starts before the first scene is loaded, otherwise the StartScene line would be
  // missing from the list compared below.
  Log::Capture cap;
  SceneManager::LoadSceneImmediate(kStartScene);
  ASSERT_TRUE(RunUntilScene(kMainScene));
  std::vector<std::string> steps, scenes;
  // -1 stands for a line that was not seen. If the language line never appears, -1 cannot be
  // greater than the index of the 60% step, so the order check fails as it should.
  int languageAt = -1, profileStepAt = -1;
  const auto lines = cap.lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // 13 is the length of "info loading " and 11 that of "info scene ", so just the percentage or
    // the scene name is kept.
    if (l.starts_with("info loading ")) steps.push_back(l.substr(13));
    if (l.starts_with("info scene ")) scenes.push_back(l.substr(11));
    if (l == "info loading 60%") profileStepAt = int(i);
    if (l.starts_with("info Localization: language")) languageAt = int(i);
  }
  // 30% is expected twice: two steps of the sequence report the same value, and dropping one of
  // them would show here.
  EXPECT_EQ(steps, (std::vector<std::string>{"10%", "30%", "30%", "60%", "70%", "80%", "90%"}));
  EXPECT_EQ(scenes, (std::vector<std::string>{kStartScene, kLoadScene, kMainScene}));
  EXPECT_GT(languageAt, profileStepAt) << "the language is applied after the profile is loaded";
  EXPECT_TRUE(LoadingImageManager::_isGameStart) << "the intro still has to show";
  EXPECT_EQ(LoadingImageManager::LoadingImageNumber, 100);
  // The services were started: the data tables are read, a language is stored, the ads are up.
  ASSERT_NE(DataContainer::GetInstance(), nullptr);
  EXPECT_NE(DataContainer::GetInstance()->GetMapDataOrNULL(1), nullptr);
  EXPECT_EQ(PlayerData::GetInstance()->NumLanguage(), 1);
  EXPECT_TRUE(engine::sdk::Ads::initialized());
  ExpectEachServiceOnce("in the lobby");
}

TEST_F(StartupTest, ServiceManagersStayOneEachThroughEverySceneChange) {
  SceneManager::LoadSceneImmediate(kLoadScene);
  ASSERT_TRUE(RunUntilScene(kMainScene));
  ExpectEachServiceOnce("after the start-up");
  // The loading scene runs again while the services of the first pass are still alive, so whatever
  // it sets up must end as one of each.
  SceneManager::LoadScene(kLoadScene);  // a second pass makes none
  ASSERT_TRUE(RunUntilScene(kMainScene));
  ExpectEachServiceOnce("after a second start-up");
  SceneManager::LoadScene(kGameScene);
  ASSERT_TRUE(RunUntilScene(kGameScene));
  // A few frames let the new scene's objects start before the count is taken.
  App::RunFrames(5);
  ExpectEachServiceOnce("in a stage");
  SceneManager::LoadScene(kMainScene);
  ASSERT_TRUE(RunUntilScene(kMainScene));
  ExpectEachServiceOnce("back in the lobby");
}

TEST_F(StartupTest, IntroSettlesTheLanguageAndOpensOnlyAfterTheKoreanConsent) {
  struct Case {
    // 0 means no language has been chosen yet; the device's language then decides.
    int stored;
    const char* system;
    int language;    // NumLanguage after the intro starts
    bool terms;      // the terms popup opened and the intro waits for the consent
  };
  const Case cases[] = {
      {9, "German", 9, true},    // Korean stored without consent
      {3, "Korean", 3, false},   // any other stored language opens at once
      {0, "Korean", 9, true},    // first run on a Korean device
      {0, "Japanese", 10, false},
      {0, "Thai", 15, false},
      {0, "Arabic", 0, false},   // outside the intro's table: nothing stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.system) + " stored " + std::to_string(c.stored));
    App::Reset();
    engine::Prefs::Reload();
    engine::sdk::Application::SetSystemLanguage(c.system);
    {
      // Seeds the stored profile and nothing more. The reset after this block destroys the object,
      // so the reference is kept in its own scope, and LobbyWithProfile reads the values back
      // through a new PlayerData.
      PlayerData& seed = NewProfile();
      seed.LoadData();
      seed.SetNumLanguage(c.stored);
      seed.SetIsTermsOfUse_KR(false);
    }
    App::Reset();
    // A new capture for each case, so the counts below start from zero.
    Log::Capture cap;
    PlayerData& p = LobbyWithProfile(true);
    App::RunFrames(3);
    EXPECT_EQ(p.NumLanguage(), c.language);
    PopupManager* host = PopupManager::Find();
    ASSERT_NE(host, nullptr);
    engine::GameObject* top = host->TopPopup();
    // With no popup open the left side is false, so one comparison covers both kinds of case: the
    // terms must be on top when expected and must not be when not.
    EXPECT_EQ(top && top->GetComponent<TermsProbe>(), c.terms);
    // "Open" and "First" are two separate ways for the intro to begin. Without terms it logs Open
    // at once; with them it logs neither until the consent, and then First in place of Open.
    EXPECT_EQ(cap.Count("info intro Open"), c.terms ? 0 : 1);
    EXPECT_EQ(cap.Count("info intro First"), 0);
    if (!c.terms) continue;
    App::RunFrames(10);
    EXPECT_EQ(cap.Count("info intro First"), 0) << "still waiting for the consent";
    // Only the profile's flag changes and the popup is left alone, so the intro has to notice the
    // consent by itself within two frames.
    p.SetIsTermsOfUse_KR(true);
    App::RunFrames(2);
    EXPECT_EQ(cap.Count("info intro First"), 1);
    EXPECT_EQ(cap.Count("info intro Open"), 0);
  }
}

TEST_F(StartupTest, PlayActsOnceAndTheWeeklyBonusItOffersSurvivesTheClosingIntro) {
  engine::sdk::Application::SetOffline(true);  // Play goes straight to its closing step
  PlayerData& p = LobbyWithProfile(true);
  p.SetNumLanguage(1);
  App::RunFrames(3);
  Log::Capture cap;
  IntroController& intro = Intro();
  intro.OnClickPlay();
  // Pressed again before any frame has run, so the guard has to take effect within the first call
  // and not with the closing clip.
  intro.OnClickPlay();
  App::RunFrames(8);
  EXPECT_EQ(cap.Count("info intro Close"), 1) << "a second press does nothing";
  EXPECT_FALSE(LoadingImageManager::_isGameStart);
  ASSERT_TRUE(intro._weeklyPop);
  EXPECT_NE(intro._weeklyPop->GetComponent<WeeklyBonusPop>(), nullptr);
  EXPECT_NE(p.DailyYear(), 0) << "today is stored by the bonus check";
  // The closing clip ends in OffActive: the intro hides, the bonus just offered stays on screen.
  App::RunFrames(30);
  EXPECT_FALSE(intro.gameObject().activeSelf());
  ASSERT_TRUE(intro._weeklyPop);
  EXPECT_TRUE(intro._weeklyPop->activeInHierarchy());
  // Checked as well as the active state, because an object already marked for destruction can
  // still look active.
  EXPECT_FALSE(intro._weeklyPop->isPendingDestroy());
  EXPECT_EQ(cap.Count("popup close WeeklyBonusPop"), 0);
}

TEST_F(StartupTest, OnlinePlayWaitsBehindTheSpinnerForTheFrontAdUntilItLoadsOrTheSpinnerGivesUp) {
  struct Case {
    engine::sdk::AdConfig front;
    // Lower and upper limit together: the intro may close neither before the ad or the timeout is
    // due nor long after it.
    float closeAfterAtLeast, closeBy;  // seconds from the press to "intro Close"
  };
  const Case cases[] = {
      {{engine::sdk::AdLoad::After, 1.0}, 1.0f, 1.6f},  // loaded: the spinner goes, the (never shown) ad is asked for
      {{engine::sdk::AdLoad::Never}, 5.0f, 5.8f},        // never: the spinner gives up after 5 s
  };
  for (const Case& c : cases) {
    App::Reset();
    engine::sdk::Ads::Reset();
    // Set after the reset, which would discard it, and before InitAds, so the ads requested from
    // there on follow this case.
    engine::sdk::Ads::SetDefaultConfig(c.front);
    PlayerData& p = LobbyWithProfile(true);
    p.SetNumLanguage(1);
    // LobbyWithProfile goes straight to the lobby without the loading scene, so the ads manager is
    // made by hand.
    auto& ads = engine::CreateObject("AdsManager").AddComponent<AdsManager>();
    ads.InitAds();
    App::RunFrames(3);
    ads.frontInterstitial.reset();  // as on a first Play: nothing loaded yet
    Log::Capture cap;
    Intro().OnClickPlay();
    int frames = 0;
    // The limit of 512 frames is 8 s at 64 frames a second. It lies above the slowest allowed 5.8
    // s, so an intro that never closes ends the loop and fails the upper limit instead of hanging
    // the test.
    while (cap.Count("info intro Close") == 0 && frames < 64 * 8) {
      App::RunFrame();
      ++frames;
      // Frame 16 is a quarter of a second after the press, well before the earliest close at 1 s,
      // so the spinner must be up in both cases.
      if (frames == 16) {
        EXPECT_EQ(cap.Count("info popup open LoadingPopup"), 1) << "the spinner shows meanwhile";
      }
    }
    // Turns frames into seconds: the loaded case has to close between frames 64 and 102, the
    // timeout case between 320 and 371.
    const float seconds = float(frames) / 64;
    EXPECT_GE(seconds, c.closeAfterAtLeast);
    EXPECT_LE(seconds, c.closeBy);
    App::RunFrames(2);
    EXPECT_EQ(cap.Count("info popup close LoadingPopup"), 1);
  }
}

TEST_F(StartupTest, BackFromAStageTheIntroHidesAndThePlacedWeeklyPopupGoes) {
  PlayerData& p = NewProfile();
  p.LoadData();
  engine::DontDestroyOnLoad(p.gameObject());
  LoadingImageManager::_isGameStart = false;
  SceneManager::LoadSceneImmediate(kMainScene);
  // Taken while the intro is still active and kept as a reference, since it is inspected again
  // after it has hidden itself.
  IntroController& intro = Intro();
  // A weekly popup placed in the scene (the builder places none).
  engine::GameObject& placed = engine::CreateObject("PlacedWeekly");
  intro._weeklyPop = &placed;
  // The intro's Start has not run yet (it runs with the first frame).
  App::RunFrames(2);
  // The reference reads as empty once its object is destroyed, so this shows that the popup is
  // really gone and not just hidden. `placed` must not be used from here on.
  EXPECT_FALSE(intro._weeklyPop);
  EXPECT_FALSE(intro.gameObject().activeSelf());
  // The world map shows at once instead.
  auto maps = engine::FindObjectsOfType<DynamicWorldMap>();
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_TRUE(maps[0]->gameObject().activeInHierarchy());
}

TEST_F(StartupTest, PlayLeadsOntoTheMapWhoseCurrentStageStartsTheStage) {
  engine::sdk::Application::SetOffline(true);
  PlayerData& p = LobbyWithProfile(true);
  p.SetNumLanguage(1);
  // Four stages are done, so the current one is 5: that is the button looked up below and the
  // number the stage must start with.
  p.SetPresentLevel(4);
  App::RunFrames(3);
  Intro().OnClickPlay();
  App::RunFrames(40);
  EXPECT_EQ(SceneManager::activeSceneName(), kMainScene) << "the weekly bonus is still open";
  PopupManager* host = PopupManager::Find();
  ASSERT_NE(host, nullptr);
  ASSERT_NE(host->TopPopup(), nullptr);
  // Takes the place of the player closing the bonus. The ten frames that follow would show a stage
  // starting by itself.
  engine::Destroy(*host->TopPopup());
  App::RunFrames(10);
  EXPECT_EQ(SceneManager::activeSceneName(), kMainScene) << "Play leads onto the map, not into a stage";
  engine::GameObject* next = engine::GameObject::Find("StageButton_5");
  ASSERT_TRUE(next);
  // Calls the button's action directly, so this test depends on neither the pointer nor the scroll
  // position.
  next->GetComponent<StageButton>()->StageStart();
  ASSERT_TRUE(RunUntilScene(kGameScene));
  EXPECT_EQ(StageManager::StageNumber, 5);
}

}  // namespace
