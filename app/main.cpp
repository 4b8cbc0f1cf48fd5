// lumoria: parses the command line, picks the backend, loads the first scene and runs frames.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BoardModelScene.h"
#include "app/BoardStageScene.h"
#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/TitleScene.h"
#include "editor/EditorScenes.h"
#include "engine/audio/Audio.h"
#include "engine/backend/Backend.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Ads.h"
#include "engine/sdk/Application.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/SavedGames.h"
#include "engine/sdk/Store.h"
#include "engine/ui/UiSystem.h"
#include "lobby/LoadScene.h"
#include "lobby/MainScene.h"
#include "lobby/NextStageButton.h"
#include "lobby/StartScene.h"
#include "play/GameScene.h"
#include "core/LoadingImageManager.h"
#include "play/StageManager.h"

using namespace engine;

namespace {
// What the content folder lacks that no stage can do without; empty when it has it.
std::string MissingContent(const std::string& res) {
  namespace fs = std::filesystem;
  // Passing an error code keeps the file tests from throwing; a path that cannot be examined
  // counts as absent.
  std::error_code ec;
  // The returned text finishes a sentence that main starts with the folder's name.
  if (!fs::is_directory(res, ec)) return "does not exist";
  std::string missing;
  // Goes through both names before answering, so one message can report two missing files, parted
  // by a comma.
  for (const char* need : {"BlockData.json", "MapData/Base_Mapdata.json"})
    if (!fs::is_regular_file(fs::path(res) / need, ec)) missing += std::string(missing.empty() ? "" : ", ") + need;
  return missing.empty() ? "" : "lacks " + missing;
}

// Only registers builders and loads nothing. A scene has to be registered here before main can
// accept its name.
void RegisterScenes() {
  RegisterTitleScene();
  RegisterDemoScene();
  RegisterBoardModelScene();
  RegisterBoardStageScene();
  RegisterGameScene();
  RegisterStartScene();
  RegisterLoadScene();
  RegisterMainScene();
  RegisterEditorScenes();
}
}  // namespace

// Exit code 2 means a command line that cannot be used. Code 1 means missing content, a display
// that did not open, a screenshot that was not written or an automatic run that failed.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cmd = CommandLine::Parse(args, error);
  if (!cmd) {
    std::fprintf(stderr, "lumoria: %s\n%s\n", error.c_str(), CommandLine::Usage());
    return 2;
  }
  // Answered before any folder is checked or created, so the help works without the game's
  // content.
  if (cmd->help) {
    std::printf("%s\n\n%s", CommandLine::Usage(), CommandLine::Help());
    return 0;
  }

  // Both folders must be set before the content check and the log file below, which read them back
  // through Paths.
  if (!cmd->dataDir.empty()) Paths::SetDataDir(cmd->dataDir);
  if (!cmd->resDir.empty()) Paths::SetResDir(cmd->resDir);
  if (std::string missing = MissingContent(Paths::resDir()); !missing.empty()) {
    std::fprintf(stderr, "lumoria: the content folder %s %s\n", Paths::resDir().c_str(), missing.c_str());
    return 1;
  }
  if (cmd->gsSignIn) engine::sdk::GameServices::SetSignInResult(*cmd->gsSignIn);
  {
    // A folder that already exists is no error. The log file is tried only when the folder could
    // be made, and a failure here does not end the run.
    std::error_code ec;
    std::filesystem::create_directories(Paths::dataDir(), ec);
    // Said once; the game plays on without a profile or log file.
    if (ec)
      Log::Error("cannot make the data folder " + Paths::dataDir() + " (" + ec.message() +
                 "): the profile and the log cannot be written");
    else if (!Log::SetFile((std::filesystem::path(Paths::dataDir()) / "lumoria.log").string()) ||
             !Files::CanWriteIn(Paths::dataDir()))
      Log::Error("the data folder " + Paths::dataDir() + " is not writable: the profile and the log cannot be written");
  }
  Prefs::SetWriteBehind(true);  // profile saves never wait for the disk on a frame; flushed before exit
  if (cmd->ads && !engine::sdk::Ads::Configure(*cmd->ads)) {
    std::fprintf(stderr, "lumoria: bad --ads value \"%s\"\n%s\n", cmd->ads->c_str(), CommandLine::Usage());
    return 2;
  }
  if (!cmd->store.empty()) engine::sdk::Store::Configure(cmd->store);
  if (!cmd->cloudDir.empty()) engine::sdk::SavedGames::SetCloudDir(cmd->cloudDir);
  if (cmd->offline) {
    engine::sdk::Application::SetOffline(true);
    // Read back from Application, so the log shows the state the game will see and not merely that
    // the switch was given.
    bool unreachable =
        engine::sdk::Application::internetReachability() == engine::sdk::NetworkReachability::NotReachable;
    Log::Info(std::string("network: ") + (unreachable ? "offline" : "online"));
  }
  if (!cmd->systemLanguage.empty()) {
    engine::sdk::Application::SetSystemLanguage(cmd->systemLanguage);
    Log::Info("system language " + engine::sdk::Application::systemLanguage());
  }
  if (cmd->now) {
    Clock::SetNow(*cmd->now);
    // Read back after SetNow, so the logged time is the one the clock really gives.
    LocalDateTime t = Clock::LocalNow();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    Log::Info(std::string("clock starts at ") + text);
  }
  // A given seed wins, even 0. Otherwise a headless run takes 1 and so repeats itself, while a
  // window run takes the current time.
  uint64_t seed = cmd->seed ? *cmd->seed : cmd->headless ? 1 : uint64_t(std::time(nullptr));
  // Seeded before any scene is built, so the set-up of the first scene already draws from this
  // seed. The value is logged so that a run can be repeated.
  Random::SeedAll(seed);
  Log::Info("seed " + std::to_string(seed));

  RegisterScenes();
  std::string scene = cmd->scene.empty() ? kStartScene : cmd->scene;
  // Must follow RegisterScenes, or each name would be unknown. It comes before the backend is
  // made, so a mistyped name opens no window.
  if (!SceneManager::IsRegistered(scene)) {
    std::fprintf(stderr, "lumoria: unknown scene %s\n%s\n", scene.c_str(), CommandLine::Usage());
    return 2;
  }

  BackendConfig config;
  config.inputScript = cmd->inputScript;
  // The backend is told at opening that a picture will be wanted; the file name is used only at
  // the end.
  config.screenshot = !cmd->screenshot.empty();
  if (IsEditorSceneName(scene.c_str())) {  // the editor is a desktop tool with side panels
    config.width = kEditorWindowWidth;
    config.height = kEditorWindowHeight;
  }
  // Screen gets the same size as the backend, after the editor may have changed it.
  Screen::SetSize(config.width, config.height);
  std::unique_ptr<Backend> backend = cmd->headless ? MakeHeadlessBackend() : MakeSdlBackend();
  if (!backend->Open(config)) {
    Log::Error("cannot start the display; try --headless");
    return 1;
  }
  // The current backend is a plain pointer. The unique_ptr here owns the object, so the pointer is
  // cleared before main returns.
  Backend::SetCurrent(backend.get());
  // A window run hands links to the desktop's opener; headless runs only log them.
  if (!cmd->headless) engine::sdk::Application::SetUrlOpener(engine::sdk::UrlOpener::Desktop);

  // The three systems go in once a backend is current and before the first scene is loaded.
  InputSystem::Install();
  RenderSystem::Install();
  UiSystem::Install();

  // Without --stage the field is -1 and StageNumber keeps its own starting value.
  if (cmd->stage > 0) {
    StageManager::StageNumber = cmd->stage;
    // Without a scene of its own the run goes through the start-up and the lobby opens the stage.
    if (cmd->scene.empty()) NextStageButton::startupStage = cmd->stage;
  }
  // Asked only when --auto-test was given. It takes the scene name and the first stage, so it must
  // follow the stage choice above and come before the scene is loaded.
  if (cmd->autoTest > 0 && !StartEditorAutoRun(scene, StageManager::StageNumber, cmd->autoTest)) {
    std::fprintf(stderr, "lumoria: --auto-test needs --scene %s\n%s\n", kEditorScene, CommandLine::Usage());
    return 2;
  }
  // These flags must be set before the load below, so that they are in place when the first scene
  // is built.
  if (cmd->enterStage) {
    LoadingImageManager::CallLoadingPopup = true;
    LoadingImageManager::LoadingImageNumber = 0;
  }
  SceneManager::LoadSceneImmediate(scene);
  // With --frames 0 the scene is still loaded but no frame is asked for. The default of -1 runs
  // until something requests to quit.
  if (cmd->frames >= 0) {
    App::RunFrames(cmd->frames);
  } else {
    while (!App::quitRequested()) App::RunFrame();
  }

  int rc = 0;
  // Saved while the backend is still open and before App::Reset. A failure is kept in rc so that
  // the shutdown below still runs in full.
  if (!cmd->screenshot.empty() && !backend->SaveScreenshot(cmd->screenshot)) {
    Log::Error("cannot write the screenshot " + cmd->screenshot);
    rc = 1;
  }
  if (cmd->autoTest > 0 && !EditorAutoRunSucceeded()) rc = 1;
  // Read before App::Reset.
  Log::Info("ran " + std::to_string(Time::frameCount()) + " frames");
  // The game is reset while the backend is still current, and the preferences are flushed after
  // that, so a value set during the reset is written too.
  App::Reset();
  Prefs::Flush();
  // The mixer and the current backend are both detached before the backend closes, so neither
  // global pointer is left on a closed one.
  Audio::SetMixer(nullptr);
  Backend::SetCurrent(nullptr);
  backend->Close();
  return rc;
}
