/*
 * Builds the loading scene: first the managers that outlive it, then the bar and the sequence that
 * drives it. LoadManager writes targets into the LoadingBarController on the same object, which
 * moves the picture and reports back. Entering the scene again builds new screen objects but
 * leaves existing managers alone.
 */
#include "lobby/LoadScene.h"

#include <string>

#include "core/AdsManager.h"
#include "core/BannerManager.h"
#include "core/DataContainer.h"
#include "core/DontDestroy.h"
#include "core/FaceBookManager.h"
#include "core/FirebaseManager.h"
#include "core/GpgsManager.h"
#include "core/GpgsSaveManager.h"
#include "core/LanguageManager.h"
#include "core/PlayerData.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "lobby/LoadManager.h"
#include "lobby/LoadingBarController.h"
#include "lobby/LobbyUi.h"

using engine::GameObject;

namespace {
constexpr int kSfxSources = 4;

// One object per manager, named after it, carried into every later scene.
template <class T>
T* Keep(const char* name) {
  // Null means the manager was already there, so a caller's extra set-up runs only for a new one.
  if (T::GetInstance()) return nullptr;
  GameObject& go = engine::CreateObject(name);
  go.AddComponent<DontDestroy>();
  return &go.AddComponent<T>();
}

void MakeSound() {
  if (SoundManager::GetInstance()) return;
  GameObject& go = engine::CreateObject("SoundManager");
  go.AddComponent<DontDestroy>();
  // The looping music source belongs to BGMSource alone; the four effect sources form a list of
  // their own, so effects do not take the music's source.
  auto& music = go.AddComponent<engine::AudioSource>();
  music.SetLoop(true);
  auto& sound = go.AddComponent<SoundManager>();
  sound.BGMSource = engine::Ref<engine::AudioSource>(&music);
  for (int i = 0; i < kSfxSources; ++i) sound.SFXSource.emplace_back(&go.AddComponent<engine::AudioSource>());
  // Each clip is loaded by the same name that finds its field; a name without a field is skipped.
  for (std::string_view name : SoundManager::NamedClipNames())
    if (SoundManager::Clip* field = sound.NamedClip(name)) *field = engine::Resources::LoadClip(name);
  sound.sceneBGM = {engine::Resources::LoadClip("LobbyBGM"), engine::Resources::LoadClip("StageBGM")};
}

void BuildLoadScene() {
  // Comes before LoadManager is made, because its sequence looks each manager up once and passes
  // over a missing one.
  MakeServiceManagers();

  GameObject& root = engine::CreateUiObject("LoadingUI");
  root.AddComponent<engine::Canvas>();
  auto& scaler = root.AddComponent<engine::CanvasScaler>();
  scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({1080, 1920});
  scaler.SetMatchWidthOrHeight(0);
  lobbyui::MakeImage("Background", root, nullptr, {0, 0}, {1, 1}).SetColor({0.07f, 0.08f, 0.16f, 1});
  lobbyui::MakeLogo(root, {0.15f, 0.55f}, {0.85f, 0.8f});
  lobbyui::MakeImage("LoadingBarFrame", root, "UI/LoadingBar_Frame", {0.15f, 0.25f}, {0.85f, 0.29f});
  auto& fill = lobbyui::MakeImage("LoadingBar", root, "UI/LoadingBar_Fill", {0.16f, 0.255f}, {0.84f, 0.285f});
  fill.SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::ui::Image::Left);
  // The controller writes the picture only when its fill moves, so the start is set here to match
  // its own 0.
  fill.SetFillAmount(0);

  GameObject& load = engine::CreateObject("LoadManager");
  auto& bar = load.AddComponent<LoadingBarController>();
  bar._mImage = &fill;
  load.AddComponent<LoadManager>().LoadingGauge = &bar;
}
}  // namespace

void MakeServiceManagers() {
  Keep<PlayerData>("PlayerData");
  MakeSound();
  Keep<DataContainer>("DataContainer");
  Keep<LanguageManager>("LanguageManager");
  // The banner manager sits on the kept ads object and so lives as long as that does.
  if (AdsManager* ads = Keep<AdsManager>("AdsManager")) ads->gameObject().AddComponent<BannerManager>();
  Keep<GpgsManager>("GpgsManager");
  Keep<GpgsSaveManager>("GpgsSaveManager");
  Keep<FaceBookManager>("FaceBookManager");
  Keep<FirebaseManager>("FirebaseManager");
}

void RegisterLoadScene() { engine::SceneManager::Register(kLoadScene, BuildLoadScene); }
