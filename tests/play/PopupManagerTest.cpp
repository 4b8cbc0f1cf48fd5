/*
 * Drives the popup host through simulated frames and checks what stands on its stack, which is
 * simply the list of the host's children with the newest last. Probe popups write each call they
 * get into a shared log, so the tests can tell a back key press from a plain close. Closing only
 * marks an object, and it leaves the stack when the frame ends, so many checks come in pairs
 * around RunFrame. The scene change tests go further: the loading screen opened in one scene is
 * followed into the host of the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/IPopupHost.h"
#include "core/LoadingImageManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Log.h"
#include "engine/ui/LocalizedText.h"
#include "play/LoadingPopup.h"
#include "play/PopupList.h"
#include "play/PopupLoadingTutorial.h"
#include "play/PopupManager.h"
#include "play/TextLogPopup.h"
#include "core/PlayerData.h"
#include "lobby/UserGold.h"

namespace {

// Holds entries such as "Setup.back" or "Setup.off" in the order of the calls. It outlives a
// single test, so SetUp empties it.
std::vector<std::string> gCalls;

// A popup that records what the host asks of it and closes at once.
class ProbePopup : public PopupSetting {
 public:
  // When set, it replaces the default closing completely, and the function must close the popup
  // itself if it should go.
  std::function<void()> onBack;
  void PressedBackKey() override {
    gCalls.push_back(gameObject().name() + ".back");
    if (onBack)
      onBack();
    else
      OffPopupSetting();
  }
  void OnPopupSetting() override {}
  // Destroy takes effect at the end of the frame. Until then the object is still a child of the
  // host and its members can still be used.
  void OffPopupSetting() override {
    gCalls.push_back(gameObject().name() + ".off");
    engine::Destroy(gameObject());
  }
};

// The name serves twice: it is the key in the popup list and the name of the created object, which
// Stack() reads back.
void RegisterProbe(const std::string& name) {
  engine::Templates::Register(name, [](engine::GameObject& root) { root.AddComponent<ProbePopup>(); });
}

// The names must match the templates registered in SetUp. The scenes registered there use this
// builder too, so a scene change brings up a new host with the same popups.
PopupManager& BuildHost() {
  auto& list = engine::CreateObject("PopupList").AddComponent<PopupList>();
  list.Popup_Setup_AOS = {"Setup"};
  list.Popup_Tutorial = {"Tutorial"};
  list.Popup_GamePause = {"Pause"};
  list.Popup_MissionGuid = {"Guide"};
  list.Popup_TextLog = {"Popup_TextLog"};
  list.Popup_Loading = {"Popup_Loading"};
  list.Popup_LoadingTutorial = {"Popup_LoadingTutorial"};
  auto& canvas = engine::CreateObject("Canvas");
  auto& host = engine::CreateObject("PopupManager", &canvas.transform()).AddComponent<PopupManager>();
  // The pause popup is also what the back key opens when the stack is empty.
  host.BackKeyPop = list.Popup_GamePause;
  return host;
}

class PopupManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::App::Reset();
    engine::Input::Reset();
    gCalls.clear();
    LoadingImageManager::CallLoadingPopup = false;
    // Outside 0 to 9 on purpose: a later check for that range then proves that a picture was
    // really picked.
    LoadingImageManager::LoadingImageNumber = 100;
    engine::InputSystem::Install();
    // Templates and scenes are registered once per process and have to survive the App::Reset of
    // each test.
    static const bool registered = [] {
      for (const char* n : {"Setup", "Tutorial", "Pause", "Guide"}) RegisterProbe(n);
      TextLogPopup::RegisterTemplate();
      LoadingPopup::RegisterTemplate();
      PopupLoadingTutorial::RegisterTemplate();
      engine::SceneManager::Register("GameScene", [] { BuildHost(); });
      engine::SceneManager::Register("MainScene", [] { BuildHost(); });
      return true;
    }();
    (void)registered;
    host = &BuildHost();
    // Gives the host its first run, so the tests start from a host that is already set up.
    engine::App::RunFrame();
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::App::Reset();
    // This is a static flag, so a test that ends during a scene change could otherwise pass it on
    // to the next.
    LoadingImageManager::CallLoadingPopup = false;
  }
  // Names run from the bottom of the stack to the top and include popups that are closed but not
  // yet removed.
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (auto* c : host->gameObject().children()) names.push_back(c->name());
    return names;
  }
  // Only queues one event, which a later frame takes in. The key then counts as held until the
  // matching release is queued.
  static void HoldEscape(bool down) {
    engine::InputEvent e;
    e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
    e.key = engine::Key::Escape;
    engine::Input::Queue(e);
  }
  PopupManager* host = nullptr;
};

TEST_F(PopupManagerTest, OpenersStackChildrenInOrderAndClosingRemovesAtFrameEnd) {
  EXPECT_EQ(PopupManager::Find(), host);
  host->OnClickSetup();
  host->OnClickTutorial();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Setup", "Tutorial"}));
  EXPECT_EQ(host->TopPopup()->name(), "Tutorial");

  host->OnBackKey();
  EXPECT_EQ(Stack().size(), 2u) << "removal waits for the end of the frame";
  // TopPopup passes over a popup that is closing, although the child list still holds it for the
  // rest of this frame.
  EXPECT_EQ(host->TopPopup()->name(), "Setup");
  engine::App::RunFrame();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Setup"}));

  // The pause opener closes what is open first, top down.
  host->OnClickTutorial();
  // Drops the entries left by the back key press above, so only the calls made by the pause opener
  // are compared.
  gCalls.clear();
  host->OnGamePause();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Tutorial.off", "Setup.off"}));
  engine::App::RunFrame();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Pause"}));
}

TEST_F(PopupManagerTest, EveryPopupLogsOneLineWhenItComesUpAndWhenItGoes) {
  engine::Log::Capture cap;
  host->CallLoadingPop();
  engine::GameObject* guide = host->OnClickMissionGuid();
  // The line belongs to coming on screen, not to creation, so a hidden popup must log nothing
  // until it is activated.
  guide->SetActive(false);  // made hidden: not on screen yet
  engine::App::RunFrame();
  const std::string probe = "(anonymous namespace)::ProbePopup";
  EXPECT_EQ(cap.Count("info popup open LoadingPopup"), 1);
  EXPECT_EQ(cap.Count("popup open " + probe), 0);
  guide->SetActive(true);
  engine::App::RunFrame();
  EXPECT_EQ(cap.Count("info popup open " + probe), 1);
  // Only the guide's close may be logged here; the spinner beneath it stays open.
  host->OnBackKey();  // the guide is on top
  engine::App::RunFrame();
  EXPECT_EQ(cap.Count("info popup close " + probe), 1);
  EXPECT_EQ(cap.Count("popup close LoadingPopup"), 0);
  host->CloseLoadingPopupOnTop();
  engine::App::RunFrame();
  EXPECT_EQ(cap.Count("info popup close LoadingPopup"), 1);
  // The capture covers the whole test, so a count of 1 shows that the frames in between did not
  // log the spinner again.
  EXPECT_EQ(cap.Count("info popup open LoadingPopup"), 1);
}

TEST_F(PopupManagerTest, HeldEscapeClosesOnlyTheTopOncePerHalfSecondAfterTheFirstHalfSecond) {
  // A fresh host ignores the key for its first 0.5 s.
  host->BackKeyDelay = 0.5f;
  host->OnClickSetup();
  host->OnClickTutorial();
  host->OnClickTutorial();
  gCalls.clear();
  HoldEscape(true);
  engine::App::RunFrames(31);  // 31/64 s < 0.5 s
  EXPECT_TRUE(gCalls.empty());
  // 33 frames in all make 33/64 s, just past the half second. One press goes through and closes
  // one Tutorial, leaving two popups.
  engine::App::RunFrames(2);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Tutorial.back", "Tutorial.off"}));
  EXPECT_EQ(Stack().size(), 2u);
  engine::App::RunFrames(32);  // held: the next press after another 0.5 s
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Setup"}));
  HoldEscape(false);
  // A whole second without the key: Setup would be gone if the release had been missed.
  engine::App::RunFrames(64);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Setup"}));
}

TEST_F(PopupManagerTest, BackKeyRemovesAnOverlayFirstAndOpensThePausePopupOnAnEmptyStack) {
  host->OnClickSetup();
  // A bare object with no popup component, so the host cannot ask it to close and has to remove it
  // itself.
  engine::CreateObject("Overlay", &host->transform());
  gCalls.clear();
  host->OnBackKey();
  EXPECT_TRUE(gCalls.empty()) << "the press that removes the overlay does nothing more";
  engine::App::RunFrame();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Setup"}));
  host->OnBackKey();
  engine::App::RunFrame();
  EXPECT_TRUE(Stack().empty());
  host->OnBackKey();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Pause"}));

  // While the item animation runs, the back key neither closes Pause nor opens another popup, and
  // the pause opener returns null.
  host->SetisItemAnimation(true);
  host->OnBackKey();
  EXPECT_EQ(host->OnGamePause(), nullptr);
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Pause"}));
}

TEST_F(PopupManagerTest, APopupReplacingItselfInItsOwnCallStaysAliveUntilTheCallReturns) {
  auto* first = host->OnClickSetup()->GetComponent<ProbePopup>();
  bool aliveAfterReplace = false;
  // The popup closes itself, opens its successor and then still reads its own name. The Ref would
  // turn null if the object were destroyed at once instead of at the end of the frame.
  first->onBack = [&] {
    engine::Ref<ProbePopup> self(first);
    first->OffPopupSetting();
    host->OnClickTutorial();
    aliveAfterReplace = self && self->gameObject().name() == "Setup";
  };
  host->OnBackKey();
  EXPECT_TRUE(aliveAfterReplace);
  engine::App::RunFrame();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"Tutorial"}));
}

TEST_F(PopupManagerTest, TextPopupCodesReachTheHostThroughTheSeam) {
  ASSERT_EQ(IPopupHost::host(), host);
  // Codes 0 to 5 have a text. 6 and -1 lie just outside, and still open a popup, but with an empty
  // term.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "SuccessSave"}, {1, "SuccessLoad"}, {2, "Failed Save"}, {3, "Failed Load"},
      {4, "LoadDataSelect"}, {5, "NotConnectNetwork"}, {6, ""}, {-1, ""}};
  for (const auto& [num, term] : cases) {
    // No message is closed inside the loop, so they pile up and TopPopup has to return the newest
    // each time.
    IPopupHost::TextLog(num);
    auto* text = host->TopPopup()->GetComponent<TextLogPopup>();
    ASSERT_NE(text, nullptr) << num;
    EXPECT_EQ(text->_localization->term(), term) << num;
  }
  // The back key closes a message.
  const size_t open = Stack().size();
  host->OnBackKey();
  engine::App::RunFrame();
  EXPECT_EQ(Stack().size(), open - 1);
}

TEST_F(PopupManagerTest, SpinnerIsClosedOnlyWhenOnTopAndSuccessLoadClosesIt) {
  host->CallLoadingPop();
  host->OnBackKey();  // the spinner swallows the back key
  engine::App::RunFrame();
  ASSERT_EQ(Stack().size(), 1u);

  host->CallTextLog(2);
  // A false result also means nothing was closed, which the stack of two after the next frame
  // confirms.
  EXPECT_FALSE(IPopupHost::CloseTopLoadingPopup()) << "a message lies on top of the spinner";
  engine::App::RunFrame();
  EXPECT_EQ(Stack().size(), 2u);
  host->OnBackKey();  // closes the message
  engine::App::RunFrame();
  EXPECT_TRUE(IPopupHost::CloseTopLoadingPopup());
  // The spinner is still a child until the frame ends, so a second call must recognise that it is
  // already closing.
  EXPECT_FALSE(IPopupHost::CloseTopLoadingPopup()) << "the closing spinner no longer counts";
  engine::App::RunFrame();
  EXPECT_TRUE(Stack().empty());

  // Message 1 (profile loaded) takes the spinner away even below it.
  host->CallLoadingPop();
  // Unlike code 2 above, code 1 closes the spinner although the message lies over it, so one popup
  // is left.
  host->CallTextLog(1);
  engine::App::RunFrame();
  ASSERT_EQ(Stack().size(), 1u);
  EXPECT_NE(host->TopPopup()->GetComponent<TextLogPopup>(), nullptr);

  // Without a host the seam only logs.
  engine::Destroy(host->gameObject());
  engine::App::RunFrame();
  EXPECT_EQ(IPopupHost::host(), nullptr);
  EXPECT_FALSE(IPopupHost::CloseTopLoadingPopup());
}

TEST_F(PopupManagerTest, SpinnerGivesUpAfterFiveSeconds) {
  host->CallLoadingPop();
  // A second is 64 frames. After 4 s the spinner still stands, and after 6 s it must be gone,
  // which brackets the limit of five.
  engine::App::RunFrames(64 * 4);
  EXPECT_EQ(Stack().size(), 1u);
  engine::App::RunFrames(64 * 2);
  EXPECT_TRUE(Stack().empty());
}

class PopupSceneChangeTest : public PopupManagerTest {
 protected:
  // Returns the first loading screen among the host's children, or null when there is none.
  PopupLoadingTutorial* Screen(PopupManager* h) {
    for (auto* c : h->gameObject().children())
      if (auto* s = c->GetComponent<PopupLoadingTutorial>()) return s;
    return nullptr;
  }
};

TEST_F(PopupSceneChangeTest, LoadingScreenFadesInLoadsAndFadesOutInTheNextScene) {
  // The number picks the look: 0 fades in a picture with ImageIn, while 100 gives the black screen
  // with BlackIn.
  host->CallLoadingTutorialPop("GameScene", 0);
  host->CallLoadingTutorialPop("MainScene", 100);  // a second press while changing is ignored
  PopupLoadingTutorial* in = Screen(host);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(Stack().size(), 1u);
  EXPECT_GE(LoadingImageManager::LoadingImageNumber, 0);
  EXPECT_LT(LoadingImageManager::LoadingImageNumber, 10);
  EXPECT_EQ(in->lastTrigger(), "ImageIn");
  EXPECT_FALSE(LoadingImageManager::CallLoadingPopup);

  PopupManager* next = nullptr;
  for (int i = 0; i < 200 && !next; ++i) {
    engine::App::RunFrame();
    // The scene name is checked first, because Find could still return the old host before the
    // change. The loop stops after 200 frames, so a change that never comes fails the test instead
    // of hanging it.
    if (engine::SceneManager::activeSceneName() == "GameScene") next = PopupManager::Find();
  }
  ASSERT_NE(next, nullptr);
  engine::App::RunFrame();  // the new host's first run
  PopupLoadingTutorial* out = Screen(next);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->lastTrigger(), "ImageOut");
  EXPECT_FALSE(LoadingImageManager::CallLoadingPopup);
  // The mission guide waits hidden behind the screen, which stays on top and swallows the back key.
  ASSERT_NE(out->_missionGuid.get(), nullptr);
  EXPECT_FALSE(out->_missionGuid->activeSelf());
  EXPECT_EQ(next->TopPopup(), &out->gameObject());
  next->OnBackKey();
  EXPECT_TRUE(out->_missionGuid);

  // A reference of its own, since the screen and its _missionGuid member are gone after the 80
  // frames, which last 1.25 s.
  engine::Ref<engine::GameObject> guide = out->_missionGuid;
  engine::App::RunFrames(80);
  EXPECT_EQ(Screen(next), nullptr);
  ASSERT_TRUE(guide);
  EXPECT_TRUE(guide->activeSelf());
  EXPECT_EQ(next->TopPopup(), guide.get());
}

TEST_F(PopupSceneChangeTest, BlackScreenBackToTheLobbyMakesNoMissionGuide) {
  host->CallLoadingTutorialPop("MainScene", 100);
  EXPECT_EQ(Screen(host)->lastTrigger(), "BlackIn");
  PopupManager* next = nullptr;
  for (int i = 0; i < 200 && !next; ++i) {
    engine::App::RunFrame();
    if (engine::SceneManager::activeSceneName() == "MainScene") next = PopupManager::Find();
  }
  ASSERT_NE(next, nullptr);
  engine::App::RunFrame();
  ASSERT_NE(Screen(next), nullptr);
  EXPECT_EQ(Screen(next)->lastTrigger(), "BlackOut");
  EXPECT_EQ(Screen(next)->_missionGuid.get(), nullptr);
  // The screen is the only child, so no guide was made and left hidden somewhere on the stack
  // either.
  EXPECT_EQ(next->gameObject().children().size(), 1u);
}

// Both functions are static, so no fixture, host or running app is needed.
TEST(PopupManagerTables, TutorialStagesAndUrlEscaping) {
  for (int n : {1, 6, 12, 901}) EXPECT_FALSE(PopupManager::SerchTutorialStage(n)) << n;
  for (int n : {0, 7, 31, 41, 902}) EXPECT_TRUE(PopupManager::SerchTutorialStage(n)) << n;
  // Neither the space may be written as '+' nor the real '+' be left as it is, so no plus sign may
  // remain.
  EXPECT_EQ(PopupManager::EscapeURL("a b+c").find('+'), std::string::npos);
}

}  // namespace

TEST_F(PopupManagerTest, GoldCountersRegisterOnceCountTowardTheBalanceAndMayGoAway) {
  PopupManager& host = BuildHost();
  auto& profile = engine::CreateObject("PlayerData").AddComponent<PlayerData>();
  auto& first = engine::CreateObject("Gold1").AddComponent<UserGold>();
  auto& second = engine::CreateObject("Gold2").AddComponent<UserGold>();
  engine::App::RunFrame();  // the host registers the counters it finds; each shows the balance
  // The host already found this counter in the frame above, so adding it again must keep the list
  // at two.
  host.GoldAdd(&first);
  EXPECT_EQ(host.golds.size(), 2u);
  profile.SetGold(profile.Gold() + 640);
  host.GoldRefresh();
  EXPECT_TRUE(first.counting());
  // 64 frames are one second, longer than the count of 0.8 s, so the counter has had time to
  // finish.
  engine::App::RunFrames(64);
  EXPECT_EQ(first.MyGold, profile.Gold()) << "counted in over 0.8 s, never past the balance";
  EXPECT_FALSE(first.counting());
  profile.SetGold(profile.Gold() - 100);
  // No frame runs before the check: GoldFix sets the counters to the balance at once instead of
  // counting.
  host.GoldFix();
  EXPECT_EQ(second.MyGold, profile.Gold());
  host.GoldRemove(&second);
  host.GoldRemove(&second);  // not registered any more: nothing
  EXPECT_EQ(host.golds.size(), 1u);
  // A counter destroyed without unregistering is skipped.
  engine::Destroy(first.gameObject());
  engine::App::RunFrame();
  host.GoldRefresh();
  host.GoldFix();
}
