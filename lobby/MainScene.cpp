/*
 * Assembles the lobby scene when the scene manager runs the registered builder. The popup list
 * comes first, because the templates must be registered before they can be named and because the
 * host's back-key popup is read from it. The canvas is then filled from back to front: background,
 * map, icons, stage lists, intro and popup host. The intro and the stage launcher need the host
 * but are made before it, so their references to it are filled in at the end.
 */
#include "lobby/MainScene.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"
#include "lobby/IntroController.h"
#include "lobby/LobbyIcons.h"
#include "lobby/LobbyPopups.h"
#include "lobby/LobbyUi.h"
#include "lobby/Login.h"
#include "lobby/NextStageButton.h"
#include "lobby/StageListsUi.h"
#include "lobby/WorldMapUi.h"
#include "lobby/DynamicWorldMap.h"
#include "play/PopupList.h"
#include "play/PopupLoadingTutorial.h"
#include "play/PopupManager.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::GameObject;
using engine::TrackProperty;

namespace {

// "Open" and "First" pop the intro in, "Close" shrinks it away and ends in OffActive.
std::shared_ptr<const AnimatorController> IntroAnimation() {
  // Built on the first call and then shared, since the controller is handed out as const and holds
  // no state of one intro.
  static auto c = [] {
    auto ctl = std::make_shared<AnimatorController>("Intro");
    AnimationClip open("Open", 0.3f, false);
    open.AddTrack("", TrackProperty::Scale, AnimationCurve::EaseInOut(0, 0.9f, 0.3f, 1));
    AnimationClip first("First", 0.3f, false);
    first.AddTrack("", TrackProperty::Scale, AnimationCurve::EaseInOut(0, 0.9f, 0.3f, 1));
    AnimationClip close("Close", 0.3f, false);
    close.AddTrack("", TrackProperty::Scale, AnimationCurve::EaseInOut(0, 1, 0.3f, 0));
    // The event sits on the clip's last moment, 0.3 s, so the intro has shrunk to nothing before
    // OffActive is raised.
    close.AddEvent(0.3f, "OffActive");
    for (const char* t : {"Open", "First", "Close"}) ctl->AddParameter(t, engine::AnimatorParamType::Trigger);
    ctl->AddState("Idle", 1, true).AddState("Open", open).AddState("First", first).AddState("Shown", 1, true);
    ctl->AddState("Close", close).AddState("Closed", 1, false);
    ctl->AddTransition("Idle", "Open", {AnimatorCondition{"Open"}}).AddTransition("Idle", "First", {AnimatorCondition{"First"}});
    // These have no trigger: the state moves on to Shown by itself when its clip has run through.
    ctl->AddTransition("Open", "Shown", {}, 1).AddTransition("First", "Shown", {}, 1);
    // Close is accepted in the middle of the opening too, so a quick press need not wait for
    // Shown.
    for (const char* from : {"Idle", "Open", "First", "Shown"}) ctl->AddTransition(from, "Close", {AnimatorCondition{"Close"}});
    ctl->AddTransition("Close", "Closed", {}, 1);
    ctl->SetEntry("Idle");
    return std::shared_ptr<const AnimatorController>(ctl);
  }();
  return c;
}

PopupList& BuildPopupList() {
  // Must run before the Has checks below, which look at what is registered at that moment.
  RegisterLobbyPopupTemplates();
  // The tutorial popup belongs to the play code and may have been registered already, so it is
  // added only when absent.
  if (!engine::Templates::Has("Popup_LoadingTutorial")) PopupLoadingTutorial::RegisterTemplate();
  auto& list = engine::CreateObject("PopupList").AddComponent<PopupList>();
  FillLobbyPopupList(list);
  list.Popup_LoadingTutorial = {"Popup_LoadingTutorial"};
  // Screens of the settings and promotion features, named here once they are registered.
  if (engine::Templates::Has("Popup_PrivacyPolicy_KR")) list.Popup_PrivacyPolicy_KR = {"Popup_PrivacyPolicy_KR"};
  // Without a registered template the field keeps its default entry, and the host's back-key popup
  // is copied from that.
  if (engine::Templates::Has("Pop_GameExit")) list.Pop_GameExit = {"Pop_GameExit"};
  return list;
}

IntroController& BuildIntro(GameObject& canvas) {
  GameObject& root = lobbyui::MakeRect("Intro", canvas, {0, 0}, {1, 1});
  auto& intro = root.AddComponent<IntroController>();
  // The intro's root doubles as the object it treats as its active parent, so the background,
  // title and buttons below belong to it.
  intro._activeParnetObject = &root;
  // The clips' tracks have an empty path, which means the animator's own object: the whole intro
  // scales as one.
  root.AddComponent<engine::Animator>().SetController(IntroAnimation());
  lobbyui::MakeImage("IntroBackground", root, nullptr, {0, 0}, {1, 1}).SetColor({0.16f, 0.1f, 0.3f, 1});
  auto& title = lobbyui::MakeText("Title", root, {0, 0.76f}, {1, 0.9f}, 150, "Lumoria");
  title.SetColor({1, 0.82f, 0.3f, 1});
  title.gameObject().AddComponent<engine::Outline>().SetEffectDistance({4, -4});
  lobbyui::MakeLogo(root, {0.1f, 0.56f}, {0.9f, 0.74f});
  // The handler may hold a plain reference to the intro, because the button is a child of the
  // object that owns it. The empty label leaves room for the icon.
  auto& play = lobbyui::MakeButton("Play", root, "UI/Button_Green", {0.28f, 0.3f}, {0.72f, 0.4f}, "",
                                   [&intro] { intro.OnClickPlay(); });
  lobbyui::MakeImage("Icon", play.gameObject(), "UI/Icon_Play", {0.38f, 0.15f}, {0.62f, 0.85f});

  GameObject& signIn = lobbyui::MakeRect("SignIn", root, {0.3f, 0.12f}, {0.7f, 0.2f});
  auto& login = signIn.AddComponent<Login>();
  // No PopupUnits is held here, so these are canvas units: the two 120-wide icons centred at -70
  // and 70 cover -130 to -10 and 10 to 130, with a gap of 20 between them.
  login._googleObj = &lobbyui::MakeAt("ServicesSignIn", signIn, {-70, 0}, {120, 120});
  login._googleObj->AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/Icon_Achievement"));
  login._appleObj = &lobbyui::MakeAt("OtherSignIn", signIn, {70, 0}, {120, 120});
  login._appleObj->AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/Icon_Cloud"));
  return intro;
}

void BuildMainScene() {
  PopupList& list = BuildPopupList();

  GameObject& canvas = engine::CreateUiObject("LobbyUI");
  canvas.AddComponent<engine::Canvas>();
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({1080, 1920});
  // Zero matches the width alone, so the canvas stays 1080 units wide and its height follows the
  // screen: 720 x 1600 pixels give 1080 x 2400 units.
  scaler.SetMatchWidthOrHeight(0);
  lobbyui::MakeImage("Background", canvas, nullptr, {0, 0}, {1, 1}).SetColor({0.36f, 0.62f, 0.86f, 1});

  DynamicWorldMap& map = WorldMapUi::Build(canvas);
  BuildLobbyIcons(canvas);
  StageListsUi::Build(canvas);
  // A stage asked for on the command line opens as soon as the lobby is up.
  auto& launcher = engine::CreateObject("StageLauncher").AddComponent<NextStageButton>();
  // Added after the map, icons and stage lists, so the intro covers them until it is closed.
  IntroController& intro = BuildIntro(canvas);

  GameObject& hostObject = lobbyui::MakeRect("PopupManager", canvas, {0, 0}, {1, 1});
  auto& host = hostObject.AddComponent<PopupManager>();
  host.BackKeyPop = list.Pop_GameExit;  // the quit question, when the scene has it
  // The host exists only now. The launcher gives up silently when it has no host, so both
  // references must be set before the components start.
  intro._popupManager = &host;
  launcher.popupManager = &host;
  host.SetStageScrollInfo(&map.gameObject());
}

}  // namespace

// Only hands over the builder; nothing is created until the scene is loaded.
void RegisterMainScene() { engine::SceneManager::Register(kMainScene, BuildMainScene); }
