/*
 * Creates the lobby's objects in code, in drawing order, and hands references to the components
 * that work with them at run time. Build first makes sure that the templates, the sprite store and
 * the data container exist, then makes the scrolling map, its butterflies, the theme list and the
 * gold bar. Animator controllers are built on first use and shared from then on. The map and the
 * theme list know their templates by name, so RegisterTemplates has to run before either makes its
 * first copy.
 */
#include "lobby/WorldMapUi.h"

#include <memory>
#include <string>

#include "blocks/SpriteContainer.h"
#include "core/DataContainer.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "lobby/DynamicWorldMap.h"
#include "lobby/LobbyLayout.h"
#include "lobby/StageButton.h"
#include "lobby/WorldMapCloudScript.h"
#include "lobby/WorldMapNavigator.h"
#include "lobby/WorldMapNavigatorManager.h"
#include "lobby/WorldMapPlayer.h"
#include "lobby/UserGold.h"

using namespace engine;
using UiImage = engine::ui::Image;

namespace {
using lobbylayout::Curve;
using lobbylayout::Picture;
using lobbylayout::Place;

constexpr const char* kDeco = "WorldMapDeco";
constexpr const char* kStage = "WorldMapStage";
constexpr const char* kCloud = "WorldMapCloud";
constexpr const char* kNavigatorEntry = "WorldMapNavigatorEntry";
constexpr const char* kDecoNames[] = {"Tree", "Pine", "Palm", "Rock", "Flower", "Bush", "House", "Mushroom",
                                      "Fence", "Lake", "Bridge", "Castle", "Snowman", "Volcano", "Shell", "Cactus"};
// Both sizes are shared: the list's width also sets how far it slides out, and an entry is 40
// narrower and 10 lower than these values, which makes it 480 by 120.
constexpr float kListWidth = 520, kEntryHeight = 130;

// Ties the object to all four edges of its parent, so it follows the parent's size. The size delta
// is the difference from the parent, which is why zero means equally large. The object must
// already have a RectTransform.
void Stretch(GameObject& go, Vector2 pivot) {
  auto* rt = go.GetComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetPivot(pivot);
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
}

// A null sprite is allowed for pictures that are filled in later, such as the theme image of a
// list entry.
GameObject& ImageChild(const char* name, GameObject& parent, const char* sprite, Vector2 pos, Vector2 size,
                       Vector2 anchor = {0.5f, 0.5f}) {
  GameObject& go = CreateUiObject(name, &parent);
  Place(go, anchor, pos, size);
  Picture(go, sprite);
  return go;
}

ui::Text& Label(const char* name, GameObject& parent, Vector2 pos, Vector2 size, int fontSize,
                Vector2 anchor = {0.5f, 0.5f}) {
  GameObject& go = CreateUiObject(name, &parent);
  Place(go, anchor, pos, size);
  auto& text = go.AddComponent<ui::Text>();
  text.SetFontSize(fontSize);
  text.SetAlignment(TextAnchor::MiddleCenter);
  // Labels lie on top of buttons; with raycasts on, the text would take the press meant for the
  // button below.
  text.SetRaycastTarget(false);
  return text;
}

// "Level" pulses the next stage's button; "Clear" settles a button back to rest.
std::shared_ptr<const AnimatorController> StageButtonController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("StageButton");
    c->AddParameter("Level", AnimatorParamType::Trigger).AddParameter("Clear", AnimatorParamType::Trigger);
    AnimationClip rest("Rest", 0.5f, false);
    // The rest clip writes scale 1 instead of leaving the scale alone. A button that enters
    // "Clear" in the middle of a pulse, say at 1.12, is therefore brought back to its normal size.
    rest.AddTrack("", TrackProperty::Scale, Curve({{0, 1}, {0.5f, 1}}));
    AnimationClip level("Level", 1.2f, true);
    // The loop starts and ends at scale 1, so the pulse repeats every 1.2 seconds without a jump.
    level.AddTrack("", TrackProperty::Scale, Curve({{0, 1}, {0.6f, 1.12f}, {1.2f, 1}}));
    c->AddState("Idle", rest).AddState("Level", level).AddState("Clear", rest);
    c->AddTransition("", "Level", {{"Level"}}).AddTransition("", "Clear", {{"Clear"}});
    c->SetEntry("Idle");
    return c;
  }();
  return controller;
}

// Clouds drift to and fro over their side of the page.
std::shared_ptr<const AnimatorController> CloudController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    // The script is registered before the states below refer to it by name.
    WorldMapCloudScript::Register();
    auto c = std::make_shared<AnimatorController>("WorldMapCloud");
    c->AddParameter("Left", AnimatorParamType::Trigger).AddParameter("Right", AnimatorParamType::Trigger);
    AnimationClip left("Left", 15, true);
    // The cloud moves 130 units inward in 7.5 seconds and back in the next 7.5. The right clip
    // mirrors this with positive x, and equal first and last keys keep both loops smooth.
    left.AddTrack("", TrackProperty::PositionX, Curve({{0, -470}, {7.5f, -340}, {15, -470}}));
    AnimationClip right("Right", 15, true);
    right.AddTrack("", TrackProperty::PositionX, Curve({{0, 470}, {7.5f, 340}, {15, 470}}));
    // Idle has no clip, so a cloud stays where it was put until "Left" or "Right" is triggered.
    c->AddState("Idle", 1, true);
    c->AddState("Left", left, 1, {"WorldMapCloudScript"}).AddState("Right", right, 1, {"WorldMapCloudScript"});
    c->AddTransition("", "Left", {{"Left"}}, -1, false).AddTransition("", "Right", {{"Right"}}, -1, false);
    c->SetEntry("Idle");
    return c;
  }();
  return controller;
}

// The theme list slides in from the left edge on "Click" and back out on the next.
std::shared_ptr<const AnimatorController> NavigatorController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("WorldMapNavigator");
    c->AddParameter("Click", AnimatorParamType::Trigger);
    // Local x of the list's left edge: the canvas is 1080 wide and its origin is at the centre.
    const float out = -540 - kListWidth - 20, in = -540 + 10;
    // With a list 520 wide, out is -1080 and in is -530. At out the right edge lies at -560, which
    // is 20 units beyond the canvas edge at -540. Each clip is named after the state it ends in:
    // "Closed" slides from in to out.
    AnimationClip closed("Closed", 0.25f, false), open("Open", 0.25f, false);
    closed.AddTrack("", TrackProperty::PositionX, Curve({{0, in}, {0.25f, out}}));
    open.AddTrack("", TrackProperty::PositionX, Curve({{0, out}, {0.25f, in}}));
    // Hidden holds the list at its outer position, so the lobby opens without a closing slide
    // being seen.
    AnimationClip hidden("Hidden", 0.1f, false);
    hidden.AddTrack("", TrackProperty::PositionX, Curve({{0, out}, {0.1f, out}}));
    c->AddState("Hidden", hidden).AddState("Open", open).AddState("Closed", closed);
    // The first click leaves Hidden for good; later clicks alternate between Open and Closed, as
    // no transition leads back to Hidden.
    c->AddTransition("Hidden", "Open", {{"Click"}}).AddTransition("Closed", "Open", {{"Click"}});
    c->AddTransition("Open", "Closed", {{"Click"}});
    c->SetEntry("Hidden");
    return c;
  }();
  return controller;
}

// Builds the template of one list entry and gives the WorldMapNavigator references to the children
// it fills in. The reference to the map is left empty here, because a template cannot know it;
// WorldMapNavigatorManager::Init sets it on each copy that lacks one.
void BuildNavigatorEntry(GameObject& root) {
  // The pivot is the bottom left corner, so the y that Init computes is the entry's lower edge.
  Place(root, {0, 0}, {0, 0}, {kListWidth - 40, kEntryHeight - 10}, {0, 0});
  auto& panel = Picture(root, "WorldMap/Navigator_Entry", true);
  auto& button = root.AddComponent<ui::Button>();
  button.SetTargetGraphic(&panel);
  auto& entry = root.AddComponent<WorldMapNavigator>();
  button.onClick.Add(entry, &WorldMapNavigator::MoveWorldMap);
  GameObject& picture = ImageChild("ThemeImage", root, nullptr, {50, 60}, {60, 104}, {0, 0});
  entry.worldMapThemeImage = Ref<UiImage>(picture.GetComponent<UiImage>());
  entry.worldMapRockColor = {0.45f, 0.45f, 0.5f, 1};
  ui::Text& range = Label("StageList", root, {250, 84}, {300, 40}, 30, {0, 0});
  entry.stageListText = Ref<ui::Text>(&range);
  range.gameObject().AddComponent<Outline>().SetEffectDistance({2, -2});
  GameObject& frame = ImageChild("StarBar", root, "UI/Hud_ScoreBarFrame", {250, 40}, {300, 36}, {0, 0});
  // The fill is 10 units smaller than its frame both ways, which leaves a rim of 5 units all
  // round.
  GameObject& fill = ImageChild("StarBarFill", frame, "UI/Hud_ScoreBarFill", {0, 0}, {290, 26});
  auto* fillImage = fill.GetComponent<UiImage>();
  // Filled from the left, the bar grows by its fill amount while its rectangle and picture keep
  // their size.
  fillImage->SetFillMethod(UiImage::FillMethod::Horizontal);
  fillImage->SetFillOrigin(UiImage::Left);
  entry.starBarGauge = Ref<UiImage>(fillImage);
  ImageChild("Star", root, "UI/Icon_Star", {420, 84}, {34, 34}, {0, 0});
  ui::Text& stars = Label("StarCount", root, {250, 40}, {300, 36}, 24, {0, 0});
  stars.gameObject().AddComponent<Outline>().SetEffectDistance({2, -2});
  entry.themeStarCountText = Ref<ui::Text>(&stars);
  // The rock is created last so that it covers the picture, the texts and the bar. The lock is its
  // child, so switching this one object shows or hides both.
  GameObject& rock = CreateUiObject("Rock", &root);
  Stretch(rock, {0.5f, 0.5f});
  Picture(rock, "WorldMap/Navigator_LockOverlay");
  ImageChild("Lock", rock, "UI/Icon_Lock", {-30, 0}, {56, 56}, {1, 0.5f});
  entry.RockImage = Ref<GameObject>(&rock);
}

// Keeps the order of the names, so a sprite's index in the result is the index of its name.
std::vector<std::shared_ptr<const Sprite>> Sprites(std::initializer_list<std::string> names) {
  std::vector<std::shared_ptr<const Sprite>> out;
  for (const auto& n : names) out.push_back(Resources::LoadSprite(n));
  return out;
}

// The lobby's sprite store: the map's decorations by name.
void EnsureSpriteContainer() {
  // A container that already exists is reused, and AddDecorationSprites skips names it holds, so
  // building the lobby again adds no duplicates.
  GameObject* go = GameObject::Find("SpriteContainer");
  if (!go) go = &CreateObject("SpriteContainer");
  auto* store = go->GetComponent<SpriteContainer>();
  if (!store) store = &go->AddComponent<SpriteContainer>();
  WorldMapUi::AddDecorationSprites(*store);
}

// Builds the sliding list and the button that moves it, and returns the manager with its
// references set. The entries themselves are not made here; that is left to
// WorldMapNavigatorManager::Init.
WorldMapNavigatorManager& BuildNavigator(GameObject& canvas, DynamicWorldMap& map) {
  const auto themes = WorldMapUi::ThemeSprites();
  GameObject& list = CreateUiObject("WorldMapNavigator", &canvas);
  // The left edge starts 540 units left of the canvas edge. On a canvas 1080 wide that is local x
  // -1080, the same place where the Hidden clip holds the list, so the two must be changed
  // together.
  Place(list, {0, 1}, {-kListWidth - 20, -180}, {kListWidth, 820}, {0, 1});
  Picture(list, "UI/Popup_Inner", true);
  auto& animator = list.AddComponent<Animator>();
  animator.SetController(NavigatorController());
  GameObject& viewport = CreateUiObject("Viewport", &list);
  Stretch(viewport, {0.5f, 0});
  // After the stretch, -20 makes the viewport 500 by 800 inside the 520 by 820 panel. The pivot is
  // at the bottom centre, so 10 units go on either side and the full 20 at the top.
  viewport.GetComponent<RectTransform>()->SetSizeDelta({-20, -20});
  viewport.AddComponent<RectMask>();
  auto& scroll = viewport.AddComponent<ScrollRect>();
  scroll.SetHorizontal(false);
  scroll.SetMovementType(ScrollRect::MovementType::Clamped);
  GameObject& content = CreateUiObject("Content", &viewport);
  // The height stays 0 and the ScrollRect gets no content yet: Init hands the content over and
  // sets its height once the entries exist.
  Place(content, {0, 0}, {10, 0}, {kListWidth - 40, 0}, {0, 0});
  auto& nav = list.AddComponent<WorldMapNavigatorManager>();
  nav.scrollRect = Ref<ScrollRect>(&scroll);
  nav.viewPort = Ref<RectTransform>(content.GetComponent<RectTransform>());
  nav.dynamicWorldMap = Ref<DynamicWorldMap>(&map);
  nav.worldMapNavigatorMaster = {kNavigatorEntry};
  nav.animator = Ref<Animator>(&animator);
  nav.YSpasing = 10;
  nav.YPadding_Bottom = 10;
  nav.worldMapThemeSprites = themes;

  // The button hangs on the canvas and not on the list, otherwise it would slide out of view
  // together with the list and could not bring it back.
  GameObject& toggle = CreateUiObject("WorldMapNavigatorButton", &canvas);
  Place(toggle, {0, 1}, {80, -110}, {120, 120});
  auto& image = Picture(toggle, "UI/Button_Round", true);
  ImageChild("Icon", toggle, "UI/Icon_Next", {0, 0}, {70, 70});
  auto& button = toggle.AddComponent<ui::Button>();
  button.SetTargetGraphic(&image);
  button.onClick.Add(nav, &WorldMapNavigatorManager::AnimatorValueChange);
  return nav;
}
}  // namespace

namespace {
// Butterflies over the map: "M0".."M2" are three flight loops over the view.
std::shared_ptr<const AnimatorController> ButterflyFlight() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("ButterflyFlight");
    c->AddState("Idle", 1, true);
    // Each path has five points, three seconds apart, which makes one loop of 12 seconds. The
    // fifth point repeats the first, or the butterfly would jump when the loop restarts. The y
    // values count from the bottom of the view, where the layer has its pivot.
    const float paths[3][5][2] = {{{-380, 300}, {-120, 700}, {260, 520}, {60, 160}, {-380, 300}},
                                  {{300, 1500}, {420, 1100}, {40, 1250}, {-200, 1600}, {300, 1500}},
                                  {{-320, 1150}, {-60, 900}, {220, 1000}, {-100, 1350}, {-320, 1150}}};
    for (int i = 0; i < 3; ++i) {
      const std::string name = "M" + std::to_string(i);
      // One name serves as trigger, clip and state, so setting trigger "M1" starts flight loop
      // "M1".
      c->AddParameter(name, AnimatorParamType::Trigger);
      AnimationClip clip(name, 12, true);
      AnimationCurve x, y;
      for (int k = 0; k < 5; ++k) {
        x.AddKey(3.f * float(k), paths[i][k][0]);
        y.AddKey(3.f * float(k), paths[i][k][1]);
      }
      clip.AddTrack("", TrackProperty::PositionX, x);
      clip.AddTrack("", TrackProperty::PositionY, y);
      c->AddState(name, clip).AddTransition("", name, {{name}}, -1, false);
    }
    c->SetEntry("Idle");
    return c;
  }();
  return controller;
}

// The wings flap and change colour every four seconds: "C0".."C2" start the cycle at a different colour.
std::shared_ptr<const AnimatorController> ButterflyWings() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("ButterflyWings");
    c->AddState("Idle", 1, true);
    AnimationCurve flap;
    // The 41 keys run from 0 to 12 seconds, wide open on even k and narrowed to 0.35 on odd k. Key
    // 40 is even, so the cycle ends as it began and loops smoothly.
    for (int k = 0; k <= 40; ++k) flap.AddKey(0.3f * float(k), k % 2 ? 0.35f : 1.f);
    for (int i = 0; i < 3; ++i) {
      const std::string name = "C" + std::to_string(i);
      c->AddParameter(name, AnimatorParamType::Trigger);
      AnimationClip clip(name, 12, true);
      // Colour j shows during the k-th four seconds, with j = i + k.
      for (int j = 0; j < 3; ++j) {
        // Solves j = i + k for k, modulo 3; the added 3 keeps the value from going negative. For
        // "C2", colour 2 gets k = 0 and shows from 0 to 4 seconds, colour 0 gets k = 1 and shows
        // from 4 to 8, and colour 1 gets k = 2 and shows from 8 to 12.
        const int k = (j - i + 3) % 3;
        std::vector<std::pair<float, bool>> steps;
        // A colour that comes later must be switched off at time 0, or it could stay visible from
        // before until its own turn. For k = 0 this step is left out, as it would clash with the
        // switch-on at the same time.
        if (k > 0) steps.push_back({0.f, false});
        steps.push_back({4.f * float(k), true});
        steps.push_back({4.f * float(k + 1), false});
        clip.AddActiveTrack("Wing_" + std::to_string(j), steps);
      }
      clip.AddTrack("", TrackProperty::ScaleX, flap);
      c->AddState(name, clip).AddTransition("", name, {{name}}, -1, false);
    }
    c->SetEntry("Idle");
    return c;
  }();
  return controller;
}

// Three butterflies fly over the map's view, above the pages and under the lobby's buttons.
void BuildButterflies(GameObject& mapGo, DynamicWorldMap& map) {
  // The layer is a child of the map but not of the scrolled content, so the butterflies keep to
  // the view while the pages move beneath them.
  GameObject& layer = CreateUiObject("Butterflies", &mapGo);
  Stretch(layer, {0.5f, 0});
  for (int i = 0; i < 3; ++i) {
    GameObject& fly = CreateUiObject("Butterfly_" + std::to_string(i), &layer);
    Place(fly, {0.5f, 0}, {0, 0}, {80, 64});
    auto& flight = fly.AddComponent<Animator>();
    flight.SetController(ButterflyFlight());
    // Flight and wings sit on separate objects with their own animators: one moves the outer
    // object, the other scales the inner one and changes its colour. This lets a flight path be
    // combined freely with a starting colour.
    GameObject& wings = CreateUiObject("Wings", &fly);
    Place(wings, {0.5f, 0.5f}, {0, 0}, {80, 64});
    for (int j = 0; j < 3; ++j) {
      const std::string sprite = "WorldMap/Butterfly_" + std::to_string(j);
      // One colour is visible from the start, so the butterfly has wings even while its colour
      // animator is still in Idle.
      ImageChild(("Wing_" + std::to_string(j)).c_str(), wings, sprite.c_str(), {0, 0}, {80, 64}).SetActive(j == 0);
    }
    auto& colour = wings.AddComponent<Animator>();
    colour.SetController(ButterflyWings());
    // Both lists grow together, so the same index in each belongs to the same butterfly.
    map.butterflyMoveAnimator.emplace_back(&flight);
    map.butterflyColorAnimator.emplace_back(&colour);
  }
}
}  // namespace

// A sprite's index is its theme number; the map and the theme list both rely on this order.
std::vector<std::shared_ptr<const Sprite>> WorldMapUi::ThemeSprites() {
  std::vector<std::shared_ptr<const Sprite>> out;
  for (int t = 0; t < kThemeCount; ++t) out.push_back(Resources::LoadSprite("WorldMap/Theme_" + std::to_string(t)));
  return out;
}

void WorldMapUi::AddDecorationSprites(SpriteContainer& store) {
  for (const char* n : kDecoNames) {
    auto sprite = Resources::LoadSprite(std::string("WorldMap/Deco_") + n);
    if (!store.GetWorldMapObjectImageOrNull(sprite->name())) store.worldMapObjectSprite.push_back(sprite);
  }
}

void WorldMapUi::BuildStageButton(GameObject& root, float size) {
  // All measures are drawn for a button of 120 units and scaled by k. A size of 60 gives k = 0.5,
  // so the stars sit at y -28 and the number is set in size 22.
  const float k = size / 120;
  Place(root, {0.5f, 0}, {0, 0}, {size, size});
  auto& image = Picture(root, "WorldMap/StageButton_Locked", true);
  auto& button = root.AddComponent<ui::Button>();
  button.SetTargetGraphic(&image);
  auto& stage = root.AddComponent<StageButton>();
  root.AddComponent<Animator>().SetController(StageButtonController());
  button.onClick.Add(stage, &StageButton::StageStart);
  stage.buttonImage = Ref<UiImage>(&image);
  GameObject& stars = ImageChild("Stars", root, "WorldMap/StageStars_1", {0, -56 * k}, {120 * k, 50 * k});
  // The stars start hidden, so a fresh button shows none until its reference is used to turn them
  // on.
  stars.SetActive(false);
  stage._childStars = Ref<UiImage>(stars.GetComponent<UiImage>());
  ui::Text& number = Label("StageNumber", root, {0, 4 * k}, {120 * k, 60 * k}, int(44 * k));
  stage.stageNumberText = Ref<ui::Text>(&number);
  auto& outline = number.gameObject().AddComponent<Outline>();
  outline.SetEffectDistance({2 * k, -2 * k});
  auto& shadow = number.gameObject().AddComponent<Shadow>();
  shadow.SetEffectDistance({0, -4 * k});
  stage.stageNumberOutline = Ref<Outline>(&outline);
  stage.stageNumberShadow = Ref<Shadow>(&shadow);
  // Cleared, next, locked: the outline takes the second colour, the shadow the third.
  stage.beforeTextColorList = {{1, 1, 1, 1}, {0.43f, 0.29f, 0, 1}, {0.2f, 0.13f, 0, 0.8f}};
  stage.nowTextColorList = {{1, 1, 1, 1}, {0.05f, 0.18f, 0.39f, 1}, {0.02f, 0.08f, 0.2f, 0.8f}};
  stage.futureTextColorList = {{0.93f, 0.95f, 0.96f, 1}, {0.22f, 0.28f, 0.31f, 1}, {0.1f, 0.12f, 0.14f, 0.6f}};
}

void WorldMapUi::RegisterTemplates() {
  // The stage template stands for all four, since they are registered together. A template added
  // here belongs below this check, so that it too is registered only once.
  if (Templates::Has(kStage)) return;
  Templates::Register(kDeco, [](GameObject& root) {
    Place(root, {0.5f, 0}, {0, 0}, {120, 128});
    // The decoration has no picture of its own; the template fixes just its anchor and starting
    // size.
    Picture(root, nullptr).SetColor({1, 1, 1, 1});
  });
  Templates::Register(kStage, [](GameObject& root) { BuildStageButton(root, 120); });
  Templates::Register(kCloud, [](GameObject& root) {
    Place(root, {0.5f, 0}, {0, 0}, {380, 190});
    Picture(root, "WorldMap/Cloud").SetColor({1, 1, 1, 0.8f});
    root.AddComponent<Animator>().SetController(CloudController());
  });
  Templates::Register(kNavigatorEntry, BuildNavigatorEntry);
}

DynamicWorldMap& WorldMapUi::Build(GameObject& canvas) {
  RegisterTemplates();
  EnsureSpriteContainer();
  // The container is made only if none exists, and before the map component is added, so the map
  // finds one from the start.
  if (!DataContainer::GetInstance()) CreateObject("DataContainer").AddComponent<DataContainer>();

  GameObject& mapGo = CreateUiObject("WorldMap", &canvas);
  Stretch(mapGo, {0.5f, 0});
  Picture(mapGo, nullptr, true).SetColor({0, 0, 0, 0});  // catches drags between the pictures
  mapGo.AddComponent<RectMask>();
  auto& scroll = mapGo.AddComponent<ScrollRect>();
  scroll.SetHorizontal(false);
  scroll.SetMovementType(ScrollRect::MovementType::Clamped);

  GameObject& content = CreateUiObject("Content", &mapGo);
  // The content holds 6 themes of 10 pages: 1920 * 60 = 115200 units. It is anchored at the
  // bottom, so page 0 is the lowest and the map climbs upward. The two counts given to the map
  // below must match this height.
  Place(content, {0.5f, 0}, {0, 0}, {0, kPageHeight * kThemeCount * 10}, {0.5f, 0});
  scroll.SetContent(content.GetComponent<RectTransform>());

  auto& map = mapGo.AddComponent<DynamicWorldMap>();
  map.WorldMapThemeCount = kThemeCount;
  map.WorldMapNumberCount = 10;
  map.rect = Ref<ScrollRect>(&scroll);
  map.viewPort = Ref<RectTransform>(content.GetComponent<RectTransform>());
  // Two page objects serve the whole map, because a view no taller than one page never touches
  // more than two. They start as the lowest two, at y 0 and 1920.
  for (int i = 0; i < 2; ++i) {
    GameObject& page = CreateUiObject("WorldMapImage_" + std::to_string(i), &content);
    Place(page, {0.5f, 0}, {0, kPageHeight * float(i)}, {kPageWidth, kPageHeight}, {0.5f, 0});
    Picture(page, "WorldMap/Theme_0", true);
    (i == 0 ? map.WorldMapImage_0 : map.WorldMapImage_1) = Ref<GameObject>(&page);
  }
  GameObject& secret = CreateUiObject("SecretCloud", &content);
  // Thin enough that the stages on either side of the seam still show through.
  Place(secret, {0.5f, 0}, {0, -2000}, {1080, 380}, {0.5f, 0});
  Picture(secret, "WorldMap/SecretCloud").SetColor({1, 1, 1, 0.6f});
  map.secretCloud = Ref<GameObject>(&secret);

  GameObject& tint = CreateUiObject("StageTint", &content);
  Place(tint, {0.5f, 0.5f}, {0, 0}, {170, 170});
  Picture(tint, "WorldMap/StageTint");
  tint.SetActive(false);
  map.stageButton_Tint = Ref<GameObject>(&tint);

  GameObject& marker = CreateUiObject("WorldMapPlayer", &content);
  // The pivot lies 0.45 of the height below the marker, so its lower edge is 45 units above the
  // position it is given.
  Place(marker, {0.5f, 0}, {0, 0}, {80, 100}, {0.5f, -0.45f});  // floats above the button it marks
  Picture(marker, "WorldMap/PlayerMarker");
  auto& player = marker.AddComponent<WorldMapPlayer>();
  GameObject& glow = ImageChild("StageParticle", marker, "WorldMap/StageTint", {0, 10}, {150, 150});
  // Hidden at first; WorldMapPlayer turns it on when the marker arrives at its stage.
  glow.SetActive(false);
  player.stageParticle = Ref<GameObject>(&glow);
  map.Player = Ref<WorldMapPlayer>(&player);

  map.worldMapDecoObject = {kDeco};
  map.worldMapStageObject = {kStage};
  map.worldMapCloudobject = {kCloud};
  // Index 0 is the picture for one star and index 2 the one for three; in the stage sprites, 0 is
  // locked and 1 is open.
  map.starSprites = Sprites({"WorldMap/StageStars_1", "WorldMap/StageStars_2", "WorldMap/StageStars_3"});
  map.stageSprites = Sprites({"WorldMap/StageButton_Locked", "WorldMap/StageButton_Open"});
  map.worldMapThemeSprites = WorldMapUi::ThemeSprites();
  // The callback keeps a Ref instead of a plain reference, so a scroll event that comes after the
  // map is gone finds null and does nothing.
  scroll.onValueChanged.Add([ref = Ref<DynamicWorldMap>(&map)](Vector2) {
    if (DynamicWorldMap* m = ref.get()) m->RecycleWorldMap();
  });

  BuildButterflies(mapGo, map);
  // The theme list is built on the canvas after the map, so it draws above the pages and the
  // butterflies and is not cut off by the map's mask.
  map.worldMapNavigatorManager = Ref<WorldMapNavigatorManager>(&BuildNavigator(canvas, map));

  GameObject& goldBar = CreateUiObject("GoldBar", &canvas);
  // Beside the theme list's button, clear of the icon row on the right.
  Place(goldBar, {0, 1}, {340, -110}, {320, 96});
  Picture(goldBar, "UI/Hud_MovesPanel");
  ImageChild("Coin", goldBar, "UI/Icon_Coin", {-120, 0}, {84, 84});
  ui::Text& goldText = Label("Gold", goldBar, {30, 0}, {220, 80}, 52);
  goldText.gameObject().AddComponent<Outline>().SetEffectDistance({2, -2});
  auto& gold = goldBar.AddComponent<UserGold>();
  gold.UserGoldText = Ref<ui::Text>(&goldText);
  return map;
}
