/*
 * Builds the whole stage scene in code and registers the builder under kGameScene. BuildGameScene
 * makes the sound and the board first, then the display and the popup host, and then the parts
 * that need references to those. The objects with the turn machine come last, when everything
 * before them is in place. The helpers at the top lay out single images and texts, and BuildGameUI
 * uses them to fill the lists of GameUI, where the same index in related lists means the same
 * slot.
 */
#include "play/GameScene.h"

#include <string>

#include "board/StageBoard.h"
#include "board/TileManager.h"
#include "core/DynamicObjectPool.h"
#include "core/SoundManager.h"
#include "effects/AnimationManager.h"
#include "effects/EffectTemplates.h"
#include "engine/core/Templates.h"
#include "engine/render/WorldText.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/Button.h"
#include "engine/render/SpriteRenderer.h"
#include "blocks/BlockManager.h"
#include "effects/RewardAdsGetItem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "play/CameraWork.h"
#include "play/LogicManager.h"
#include "play/PlayManager.h"
#include "play/ScoreMovement.h"
#include "play/GameUI.h"
#include "play/HudEffects.h"
#include "play/MissionItemRooting.h"
#include "play/PopupList.h"
#include "play/PopupManager.h"
#include "play/StageEndPopups.h"
#include "play/StageManager.h"
#include "play/StagePlayBuilder.h"
#include "play/PlayPopups.h"
#include "play/HelpPopups.h"
#include "play/PopupManager.h"
#include "effects/AnimationManager.h"
#include "play/SwapDragRange.h"
#include "play/TemporaryScript.h"
#include "play/WaitUserInputLogic.h"

using namespace engine;
using UiImage = engine::ui::Image;
using engine::ui::Text;

namespace {
constexpr int kMissionSlots = 4;
// The board's window centre lies this far below the camera's target (the room left for the display).
constexpr float kWindowBelowCamera = -0.35f;
constexpr int kSfxSources = 4;
constexpr float kStarAt[] = {0.4f, 0.65f, 0.9f};  // where the bar's fill reaches each star
constexpr const char* kBoosters[] = {"HAMMER", "CROSS", "BOMB", "COLOR"};

// Both anchors get the same point, so the size is taken as given and the position is an offset
// from that point of the parent. The object must already have a RectTransform, as the result is
// used without a check.
RectTransform& Place(GameObject& go, Vector2 anchor, Vector2 pos, Vector2 size) {
  auto* rt = go.GetComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return *rt;
}

// Images ignore touches unless the caller turns raycasts on again, so that decoration cannot block
// a button beneath it. A null sprite leaves the image empty, as for the mission icons, whose
// picture depends on the stage.
UiImage& MakeImage(const char* name, GameObject& parent, const char* sprite, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject& go = CreateUiObject(name, &parent);
  Place(go, anchor, pos, size);
  auto& image = go.AddComponent<UiImage>();
  if (sprite) image.SetSprite(Resources::LoadSprite(sprite));
  image.SetRaycastTarget(false);
  return image;
}

// Text is centred and outlined, and like the images it lets touches through.
Text& MakeText(const char* name, GameObject& parent, Vector2 anchor, Vector2 pos, Vector2 size, int fontSize) {
  GameObject& go = CreateUiObject(name, &parent);
  Place(go, anchor, pos, size);
  auto& text = go.AddComponent<Text>();
  text.SetFontSize(fontSize);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetRaycastTarget(false);
  text.gameObject().AddComponent<Outline>().SetEffectDistance({2, -2});
  return text;
}

void BuildSound() {
  // The start-up's sound manager lives on into every scene; a stage opened on its own makes one.
  if (SoundManager::GetInstance()) return;
  GameObject& go = CreateObject("SoundManager");
  auto& music = go.AddComponent<AudioSource>();
  music.SetLoop(true);
  auto& sound = go.AddComponent<SoundManager>();
  sound.BGMSource = Ref<AudioSource>(&music);
  // Each effects source is a separate component on the same object, so up to four clips can sound
  // without sharing a source.
  for (int i = 0; i < kSfxSources; ++i) sound.SFXSource.emplace_back(&go.AddComponent<AudioSource>());
  // The manager lists its own clip names, and each name is both the key of the field and the
  // resource to load; a name without a field is skipped.
  for (std::string_view name : SoundManager::NamedClipNames())
    if (SoundManager::Clip* field = sound.NamedClip(name)) *field = Resources::LoadClip(name);
  sound.sceneBGM = {Resources::LoadClip("LobbyBGM"), Resources::LoadClip("StageBGM")};
  // The popup host starts the stage music when it comes up; until the scene has one the builder does.
  sound.PlayBGM(1);
}

// The popup host over the display, with the scene's popup templates; the back key on a bare stage pauses it.
PopupManager& BuildPopups() {
  StageEndPopups::Register();
  GameObject& listObject = CreateObject("PopupList");
  auto& list = listObject.AddComponent<PopupList>();
  StageEndPopups::Fill(list);
  PlayPopups::Register();
  PlayPopups::Fill(list);
  HelpPopups::Register();
  HelpPopups::Fill(list);
  GameObject& canvas = CreateUiObject("PopupCanvas");
  auto& c = canvas.AddComponent<Canvas>();
  // The display's canvas sets no sorting order, so this one lifts the popups above it.
  c.SetSortingOrder(100);
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({1080, 1920});
  scaler.SetMatchWidthOrHeight(0);
  GameObject& hostObject = CreateUiObject("PopupManager", &canvas);
  // Anchors at opposite corners with no size difference stretch the host over the full canvas.
  hostObject.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  hostObject.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
  auto& host = hostObject.AddComponent<PopupManager>();
  // Read only after the Fill calls, which put the popups into the list.
  host.BackKeyPop = list.Popup_GamePause;
  return host;
}

// The floating score number over popped blocks, made by the pool.
void RegisterScoreText() {
  // Templates outlive the scene, so a second stage finds this one already registered.
  if (Templates::Has("ScoreText")) return;
  Templates::Register("ScoreText", [](GameObject& root) {
    auto& text = root.AddComponent<WorldText>();
    text.SetFontSize(36);
    text.SetCharacterSize(0.1f);
    text.SetOutlineWidth(0.08f);
    text.SetOutlineColor({0.2f, 0.1f, 0.05f, 1});
    text.SetSortingOrder(900);
    root.AddComponent<ScoreMovement>();
  });
}

// The icon that carries a rewarded start item onto the board; hidden until a reward comes.
void BuildRewardIcon(BlockManager& blocks) {
  // The icon is set up completely and then switched off; BlockManager keeps the reference through
  // which it is found again.
  GameObject& go = CreateObject("RewardAdsGetItem");
  auto& renderer = go.AddComponent<SpriteRenderer>();
  renderer.SetSortingOrder(1500);
  auto& icon = go.AddComponent<RewardAdsGetItem>();
  icon.spriteRenderer = Ref<SpriteRenderer>(&renderer);
  // The first curve grows the icon from 0.4 to StartScale within 0.3 s; the second settles it from
  // 1.2 to 1.0 within 0.2 s.
  icon.scaleCurve = AnimationCurve::EaseInOut(0, 0.4f, 0.3f, icon.StartScale);
  icon.scaleCurve_End = AnimationCurve::EaseInOut(0, 1.2f, 0.2f, 1.0f);
  icon.endSound = Resources::LoadClip("BlockCreateItem");
  go.SetActive(false);
  blocks.rewardChangeItem = Ref<RewardAdsGetItem>(&icon);
}

void BuildGameScene() {
  // Stage numbers start at 1; a scene opened without a chosen stage gets the first.
  if (StageManager::StageNumber <= 0) StageManager::StageNumber = 1;
  // A stage left mid-effect must not hold up this one.
  LogicManager::ResetStageStatics();
  BuildSound();
  BoardScene::Options options;
  // BuildSound has already provided the sound manager, so the board is told not to bring its own.
  options.withSound = false;
  StageBoard board = StageBoard::Create(options);
  CameraWork* camera = board.AddCamera();
  HudEffects::FitCamera(camera->gameObject());
  if (AnimationManager* am = AnimationManager::GetInstance())
    EffectTemplates::AddBoosterAnimations(*am, am->notShakingObj.get());
  BuildRewardIcon(*board.scene.blockManager);
  camera->gameObject().AddComponent<SwapDragRange>();
  // Gravity arrows again after every long rest of the board.
  LogicStates::WaitUserInputLogic::showGravity = [] {
    // Looked up on each call because showGravity is static and outlives this scene; a captured
    // pointer would dangle after the board is gone.
    if (TileManager* tm = TileManager::GetInstance()) tm->ShowGravity();
  };
  RegisterScoreText();
  if (DynamicObjectPool* pool = DynamicObjectPool::GetInstance()) {
    // The pool keeps three parallel lists, so a new kind needs one entry in each, at the same
    // index. The amount of 0 asks for no score texts in advance.
    pool->_objectPrefabs.push_back("ScoreText");
    pool->_objectParents.emplace_back(&board.scene.root->transform());
    pool->_amountToBuffer.push_back(0);
  }
  EnsureProfile();
  GameUI& ui = BuildGameUI();
  // The stage gets the display twice, as its GameUI and as its screens; both point to the same
  // object.
  board.stage->gameUI = Ref<GameUI>(&ui);
  board.stage->screens = &ui;
  // Must be set before the calls below, since BuildNotchHighlight dereferences it and the booster
  // animations take the host from it.
  ui.popupManager = Ref<PopupManager>(&BuildPopups());
  BuildBoosterButtons(ui);
  BuildTutorial(ui, *board.stage);
  BuildNotchHighlight(*ui.popupManager, *board.stage);
  if (AnimationManager* am = AnimationManager::GetInstance())
    BuildBoosterAnimations(*am, &board.scene.root->transform(), ui.popupManager.get());
  BuildMissionFlight(ui.transform());
  BuildTemporaryScript(ui.gameObject());
  // Pieces show only inside the 9x9 window the camera looks at, whichever sub-map that is.
  GameObject& mask = CreateObject("BoardMask", &camera->transform());
  // As a child of the camera, the mask follows every move between windows. With the camera at z
  // -10, where CameraWork::Move takes it, the local 10 puts the mask at z 0.
  mask.transform().SetLocalPosition({0, kWindowBelowCamera, 10});
  // Nine cells of 0.8 units make a window of 7.2 by 7.2.
  mask.AddComponent<SpriteMask>().SetSize({9 * 0.8f, 9 * 0.8f});

  // The turn machine builds the board in its first state, once the scene is up.
  GameObject& play = CreateObject("PlayManager");
  play.AddComponent<LogicManager>();
  play.AddComponent<PlayManager>();
}
}  // namespace

// Creates the display directly under its root and only at the end moves it into the safe area. The
// result is a reference to a component owned by the scene, with the popup host still to be filled
// in by the caller.
GameUI& BuildGameUI() {
  GameObject& root = CreateUiObject("GameUI");
  root.AddComponent<Canvas>();
  auto& scaler = root.AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({1080, 1920});
  // Matching by width keeps the layout 1080 units wide on every screen: a screen 720 pixels wide
  // scales it by 720 / 1080, about 0.67. Taller screens only gain height.
  scaler.SetMatchWidthOrHeight(0);
  auto& ui = root.AddComponent<GameUI>();
  const Vector2 top{0.5f, 1}, topLeft{0, 1}, topRight{1, 1}, bottom{0.5f, 0};

  // Centred 170 below the top edge with a height of 340, the panel reaches exactly from that edge
  // downwards.
  GameObject& panel = MakeImage("TopPanel", root, "UI/Hud_TopPanel", top, {0, -170}, {1080, 340}).gameObject();
  ui.stageNumberText = Ref<Text>(&MakeText("StageNumber", panel, topLeft, {150, -40}, {220, 50}, 36));

  GameObject& moves = MakeImage("MovesPanel", panel, "UI/Hud_MovesPanel", topLeft, {150, -185}, {220, 220}).gameObject();
  ui.moveCountText = Ref<Text>(&MakeText("MoveCount", moves, {0.5f, 0.5f}, {0, 0}, {200, 120}, 96));
  ui.moveCount = Ref<Transform>(&moves.transform());
  ui.stageMoveCountAnim = Ref<engine::Animator>(&HudEffects::MoveCounterAnimator(moves));

  UiImage& frame = MakeImage("ScoreBar", panel, "UI/Hud_ScoreBarFrame", top, {-40, -110}, {440, 56});
  // The fill is 16 units narrower than the frame, which leaves a border of 8 on either side.
  UiImage& fill = MakeImage("ScoreBarFill", frame.gameObject(), "UI/Hud_ScoreBarFill", {0.5f, 0.5f}, {0, 0}, {424, 40});
  fill.SetFillMethod(UiImage::FillMethod::Horizontal);
  fill.SetFillOrigin(UiImage::Left);
  // The bar starts empty, and its width is driven by the fill amount rather than by resizing.
  fill.SetFillAmount(0);
  ui.scoreBar = Ref<UiImage>(&fill);
  for (int i = 0; i < 3; ++i) {
    // The frame is 440 wide and measured from its centre, so the stars land at -220 + 176 = -44,
    // then 66 and 176.
    Vector2 at{-220 + 440 * kStarAt[i], 0};
    // The lit star starts hidden at the same spot as the unlit one. They go into separate lists,
    // starBursts and stars, which share the index.
    UiImage& lit = MakeImage("StarOn", frame.gameObject(), "UI/Hud_Star_On", {0.5f, 0.5f}, at, {76, 76});
    lit.gameObject().SetActive(false);
    ui.starBursts.emplace_back(&lit.gameObject());
    UiImage& off = MakeImage("Star", frame.gameObject(), "UI/Hud_Star_Off", {0.5f, 0.5f}, at, {76, 76});
    ui.stars.emplace_back(&off.gameObject());
  }
  ui.scoreText = Ref<Text>(&MakeText("Score", panel, top, {-40, -200}, {440, 70}, 56));

  for (int i = 0; i < kMissionSlots; ++i) {
    // Two columns and two rows: slot 0 sits at (-230, -95), slot 1 at (-90, -95) and slot 3 at
    // (-90, -235).
    Vector2 at{-230.f + 140.f * static_cast<float>(i % 2), -95.f - 140.f * static_cast<float>(i / 2)};
    UiImage& slot = MakeImage("MissionSlot", panel, "UI/Hud_MissionSlot", topRight, at, {130, 130});
    GameObject& s = slot.gameObject();
    UiImage& icon = MakeImage("MissionImage", s, nullptr, {0.5f, 0.5f}, {0, 8}, {88, 88});
    Text& count = MakeText("MissionCount", s, {0.5f, 0}, {0, 18}, {120, 46}, 40);
    UiImage& check = MakeImage("MissionCheck", s, "UI/CheckMark", {1, 0}, {-22, 22}, {56, 56});
    GameObject& effect = CreateUiObject("MissionParticle", &s);
    // The parts are switched off one by one as well as the slot, so showing a slot does not by
    // itself show its check mark or effect.
    for (GameObject* go : {&s, &icon.gameObject(), &count.gameObject(), &check.gameObject(), &effect}) go->SetActive(false);
    // All five lists grow together; skipping one push would shift the later missions against their
    // icons and counts.
    ui.missionContainer.emplace_back(&s);
    ui.missionImages.emplace_back(&icon);
    ui.missionCounts.emplace_back(&count);
    ui.missionChecks.emplace_back(&check.gameObject());
    ui.missionParticle.emplace_back(&effect);
  }

  for (int i = 0; i < 4; ++i) {
    // The centres are -345, -115, 115 and 345, symmetric about the middle, with 60 units between
    // buttons 170 wide.
    Vector2 at{-345.f + 230.f * static_cast<float>(i), 110};
    UiImage& button = MakeImage("BoosterButton", root, "UI/Hud_BoosterButton", bottom, at, {170, 170});
    GameObject& b = button.gameObject();
    // The joined path is a temporary that lives until the call returns, so the pointer must not be
    // kept beyond it.
    MakeImage("BoosterIcon", b, (std::string("Boosters/") + kBoosters[i]).c_str(), {0.5f, 0.5f}, {0, 0}, {120, 120});
    UiImage& outline = MakeImage("BoosterOutline", b, "UI/Hud_BoosterOutline", {0.5f, 0.5f}, {0, 0}, {190, 190});
    outline.gameObject().SetActive(false);
    // Outlines and counts are appended in the order of kBoosters, so index 0 is HAMMER and 3 is
    // COLOR.
    ui.itemOutlines.emplace_back(&outline.gameObject());
    MakeImage("BoosterBadge", b, "UI/Hud_CountBadge", {1, 0}, {-20, 20}, {64, 64});
    ui.itemCounts.emplace_back(&MakeText("BoosterCount", b, {1, 0}, {-20, 20}, {64, 64}, 34));
    ui.fadeoutWhenGameClear.emplace_back(&b);
    HudEffects::ShineNowAndThen(b);
  }

  UiImage& pause = MakeImage("PauseButton", root, "UI/Button_Round", {1, 0}, {-80, 290}, {120, 120});
  // Raycasts are turned back on because MakeImage disabled them and the button needs the touches.
  pause.SetRaycastTarget(true);
  MakeImage("PauseIcon", pause.gameObject(), "UI/Icon_Pause", {0.5f, 0.5f}, {0, 0}, {80, 80});
  ui.fadeoutWhenGameClear.emplace_back(&pause.gameObject());
  // Shown while the victory ceremony can be skipped.
  Text& skip = MakeText("SkipText", root, bottom, {0, 300}, {700, 80}, 52);
  skip.SetText("Tap to skip");
  skip.gameObject().SetActive(false);
  ui.skipTextObject = Ref<GameObject>(&skip.gameObject());
  // The click handler holds a Ref instead of the bare reference, so a click after the display is
  // gone does nothing.
  Ref<GameUI> self(&ui);
  pause.gameObject().AddComponent<engine::ui::Button>().onClick.Add(pause.gameObject(), [self] {
    if (GameUI* display = self.get()) display->OnClickPause();
  });
  // The display's parts sit inside the screen's safe area.
  GameObject& safe = CreateUiObject("SafeArea", &root);
  safe.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  safe.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
  while (root.transform().childCount() > 1) root.transform().GetChild(0)->SetParent(&safe.transform(), false);
  // Fitted only after the parts have moved in, so they follow the area through their anchors.
  HudEffects::FitSafeArea(root, safe);
  return ui;
}

// Only stores the builder; nothing is created until the scene is loaded, so this has to run before
// the first load of kGameScene.
void RegisterGameScene() { SceneManager::Register(kGameScene, BuildGameScene); }
