/*
 * Starts the services in a fixed order and paces them with the loading bar. A step clears the
 * bar's flag, does any work it has, sets a target and waits until the controller raises the flag.
 * The lobby scene loads alongside and is held back until the last step. A manager that does not
 * exist is skipped, and its bar step still runs.
 */
#include "lobby/LoadManager.h"

#include <string>

#include "core/AdsManager.h"
#include "core/DataContainer.h"
#include "core/FaceBookManager.h"
#include "core/FirebaseManager.h"
#include "core/GpgsManager.h"
#include "core/LanguageManager.h"
#include "core/LoadingImageManager.h"
#include "core/PlayerData.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/sdk/Application.h"
#include "lobby/MainScene.h"

using engine::Log;

namespace {
// The controller raises the flag but never lowers it, so a flag left from the step before would
// let the next wait pass at once.
void Clear(engine::Ref<LoadingBarController>& bar) {
  if (bar) bar->_Checking = false;
}
}  // namespace

engine::Sequence LoadManager::WaitForBar(int percent) {
  engine::Ref<LoadingBarController> bar = LoadingGauge;
  if (!bar) {
    Log::Once("LoadManager.noBar", engine::LogLevel::Warning, "LoadManager: no loading bar; the steps run unpaced");
    co_return;
  }
  bar->_Persent = percent;
  Log::Info("loading " + std::to_string(percent) + "%");
  // From 30 to 60 the fill takes six steps of 0.05, one a frame. A bar destroyed during the wait
  // ends it too, so the sequence cannot hang on it.
  co_await engine::WaitUntil([bar] { return !bar || bar->_Checking; });
}

engine::Sequence LoadManager::GoToNextSceneCoroutine() {
  co_await engine::WaitSeconds{0.05f};

  // A desktop screen does not dim on its own, so there is no sleep timeout to lift here.
  engine::AsyncLoad lobby = engine::SceneManager::LoadSceneAsync(kMainScene);
  // Holds the loaded lobby back; it takes over only after the matching release at the end.
  lobby.SetAllowSceneActivation(false);
  Clear(LoadingGauge);
  if (FaceBookManager* social = FaceBookManager::GetInstance()) social->Init();
  if (FirebaseManager* analytics = FirebaseManager::GetInstance()) analytics->Init();
  co_await engine::EndOfFrame{};
  co_await WaitForBar(10);

  Clear(LoadingGauge);
  LoadingImageManager::_isGameStart = true;
  LoadingImageManager::LoadingImageNumber = 100;
  if (AdsManager* ads = AdsManager::GetInstance()) ads->InitAds();
  co_await WaitForBar(30);

  // The target stays at 30: one more bar check.
  Clear(LoadingGauge);
  co_await WaitForBar(30);

  Clear(LoadingGauge);
  engine::sdk::Application::SetTargetFrameRate(60);
  engine::sdk::Application::SetVSyncCount(0);
  // The profile comes before the game services (the stored sign-in) and the language (the stored choice).
  if (PlayerData* profile = PlayerData::GetInstance()) profile->LoadData();
  co_await WaitForBar(60);

  Clear(LoadingGauge);
  if (GpgsManager* services = GpgsManager::GetInstance()) services->InitGPGS();
  if (DataContainer* data = DataContainer::GetInstance()) data->InitData();
  co_await WaitForBar(70);

  Clear(LoadingGauge);
  if (LanguageManager* language = LanguageManager::GetInstance()) language->Init();
  co_await WaitForBar(80);

  Clear(LoadingGauge);
  co_await WaitForBar(90);

  Clear(LoadingGauge);
  lobby.SetAllowSceneActivation(true);
}
