#pragma once
// A lobby in miniature: a fresh profile and data folder, the popup host with the lobby's templates, a fixed date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AdsManager.h"
#include "core/ProfileTestSupport.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Application.h"
#include "engine/sdk/Workers.h"
#include "lobby/LobbyPopups.h"
#include "play/PopupList.h"
#include "play/PopupManager.h"

namespace lobby_test {

inline int64_t At(int y, int m, int d, int hour = 9) { return *engine::Clock::CivilDay(y, m, d) * 86400 + hour * 3600; }

class LobbyTest : public profile_test::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    engine::Log::SetEcho(false);
    engine::Random::SeedAll(7);
    engine::sdk::Ads::Reset();
    engine::sdk::Application::Reset();
    engine::Clock::SetNow(At(2026, 12, 1));
    RegisterLobbyPopupTemplates();
    BuildLobby();
  }
  void TearDown() override {
    engine::sdk::Workers::JoinAll();
    engine::Clock::SetNow(std::nullopt);
    engine::sdk::Ads::Reset();
    engine::sdk::Application::Reset();
    ProfileTest::TearDown();
  }
  // Profile, ads and the host, as a new start of the game on the current data folder builds them.
  void BuildLobby() {
    profile = &NewProfile();
    profile->LoadData();
    auto& list = engine::CreateObject("PopupList").AddComponent<PopupList>();
    FillLobbyPopupList(list);
    auto& canvas = engine::CreateObject("Canvas");
    host = &engine::CreateObject("PopupManager", &canvas.transform()).AddComponent<PopupManager>();
    ads = &engine::CreateObject("AdsManager").AddComponent<AdsManager>();
    ads->InitAds();
    engine::App::RunFrames(2);
  }
  void Restart() {
    engine::App::Reset();
    engine::Prefs::Reload();
    BuildLobby();
  }
  template <class T>
  T* Top() const {
    engine::GameObject* top = host->TopPopup();
    return top ? top->GetComponent<T>() : nullptr;
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (auto* c : host->gameObject().children())
      if (!c->isPendingDestroy()) names.push_back(c->name());
    return names;
  }
  static void RunSeconds(float s) { engine::App::RunFrames(int(s * 64) + 1); }
  // Lets a shown video play to its end and its notices arrive.
  static void FinishVideo() {
    engine::App::RunFrame();
    for (int i = 0; i < 400 && engine::sdk::Ads::overlay().visible; ++i) engine::App::RunFrame();
    engine::sdk::Workers::JoinAll();
    RunSeconds(AdsManager::kPollSeconds);  // the ad layer hands the reward over at its next poll
  }

  PlayerData* profile = nullptr;
  PopupManager* host = nullptr;
  AdsManager* ads = nullptr;
};

}  // namespace lobby_test
