/*
 * Builds the lobby's two stage list screens in code and wires their parts together. Build
 * registers the button and decoration templates, fills the mission pictures, then creates the
 * map's buttons, the grid screen and the shelf screen in that order. Each screen gets a title bar,
 * a scroll view with a list component on it, a highlight and a scroll bar; scrolling runs the
 * list's CheckRecycle, and the bar finds the same list through its object. The screens stay active
 * until their Start has run and are then shown and hidden by buttons.
 */
#include "lobby/StageListsUi.h"

#include <memory>
#include <string>

#include "blocks/SpriteContainer.h"
#include "core/EID.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "lobby/DynamicScrollList.h"
#include "lobby/DynamicScrollList_Pebblin.h"
#include "lobby/LobbyLayout.h"
#include "lobby/LobbyUi.h"
#include "lobby/ScrollMoveParent.h"
#include "lobby/StageButton.h"
#include "lobby/StageScrollBar.h"
#include "lobby/WorldMapUi.h"

using namespace engine;
using UiImage = engine::ui::Image;

namespace {
using lobbylayout::Curve;
using lobbylayout::Picture;
using lobbylayout::Place;

constexpr const char* kGridButton = "GridStageButton";
constexpr const char* kShelfButton = "ShelfStageButton";
constexpr const char* kShelfDeco = "ShelfDeco";
constexpr float kTitleHeight = 200;
// The grid: 200-unit buttons 40 apart. With a 120 top margin and a 280 banner, the banner fills the gap of one row
// and every row, above or below it, numbers its buttons from its place.
constexpr float kCell = 200, kGap = 40, kGridTop = 120, kBannerHeight = 280;
// The shelves: 1000 x 360 boards, the stages standing on them.
constexpr float kShelfWidth = 1000, kShelfHeight = 360, kSlotPadding = 55, kSlotY = -170;

// Spans the parent but for `top` units at its top.
RectTransform& Below(GameObject& go, float top) {
  auto* rt = go.GetComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, -top});
  return *rt;
}

GameObject& ImageChild(const char* name, GameObject& parent, const char* sprite, Vector2 anchor, Vector2 pos,
                       Vector2 size) {
  GameObject& go = CreateUiObject(name, &parent);
  Place(go, anchor, pos, size);
  Picture(go, sprite);
  return go;
}

// A shelf decoration sways, bobs or pulses by its "Kind".
std::shared_ptr<const AnimatorController> DecoController() {
  // Built on the first call and then shared by the decorations; what differs between them is the
  // Kind each animator holds.
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>("ShelfDeco");
    c->AddParameter("Kind", AnimatorParamType::Int);
    AnimationClip sway("Sway", 3, true), bob("Bob", 2, true), pulse("Pulse", 2.5f, true);
    sway.AddTrack("", TrackProperty::RotationZ, Curve({{0, -4}, {1.5f, 4}, {3, -4}}));
    bob.AddTrack("", TrackProperty::ScaleY, Curve({{0, 1}, {1, 1.06f}, {2, 1}}));
    pulse.AddTrack("", TrackProperty::Scale, Curve({{0, 1}, {1.25f, 1.05f}, {2.5f, 1}}));
    c->AddState("Idle", 1, true).AddState("Sway", sway).AddState("Bob", bob).AddState("Pulse", pulse);
    const char* states[] = {"Sway", "Bob", "Pulse"};
    // Kind 1 leads to Sway, 2 to Bob and 3 to Pulse. Another value, such as 0, meets none of the
    // conditions, so an animator that starts in Idle stays there.
    for (int k = 1; k <= 3; ++k)
      c->AddTransition("", states[k - 1], {{"Kind", ConditionMode::Equals, float(k)}}, -1, false);
    c->SetEntry("Idle");
    return c;
  }();
  return controller;
}

std::vector<std::shared_ptr<const Sprite>> Sprites(std::initializer_list<const char*> names) {
  std::vector<std::shared_ptr<const Sprite>> out;
  for (const char* n : names) out.push_back(Resources::LoadSprite(n));
  return out;
}

// The highlight of the next stage: a glow centred on a button whose pivot sits at `pivot` of its rect.
GameObject& Tint(const char* name, GameObject& parent, Vector2 buttonPivot) {
  // The glow is 280 wide for a 200 button, so 40 stick out on each side. For a button pivot of {0,
  // 1} the glow's own pivot becomes 40 / 280 = 0.143 and 240 / 280 = 0.857, the spot inside the
  // glow where the button's top left corner lies.
  const float size = kCell * 1.4f, margin = (size - kCell) / 2;
  GameObject& tint = CreateUiObject(name, &parent);
  // Anchored at the button's pivot too, so that its place under the button does not depend on where it came from.
  Place(tint, buttonPivot, {0, 0}, {size, size},
        {(margin + kCell * buttonPivot.x) / size, (margin + kCell * buttonPivot.y) / size});
  Picture(tint, "WorldMap/StageTint");
  tint.SetActive(false);
  return tint;
}

StageScrollBar& Bar(const char* name, GameObject& screen, GameObject& list) {
  GameObject& go = CreateUiObject(name, &screen);
  // Anchored to the screen's lower right corner by its own lower left one: the 36 wide bar starts
  // 56 from the right edge, leaving 20 free.
  Place(go, {1, 0}, {-56, 80}, {36, 1500}, {0, 0});
  Picture(go, nullptr, true).SetColor({0, 0, 0, 0.25f});
  GameObject& thumb = CreateUiObject("Thumb", &go);
  // Anchor and pivot at the bar's lower left make the thumb's local y its height above the bar's
  // foot, which StageScrollBar's arithmetic relies on. It can travel 1500 - 180 = 1320.
  Place(thumb, {0, 0}, {0, 0}, {36, 180}, {0, 0});
  Picture(thumb, nullptr).SetColor({1, 0.84f, 0.31f, 0.9f});
  auto& bar = go.AddComponent<StageScrollBar>();
  bar.ScrollButton = Ref<RectTransform>(thumb.GetComponent<RectTransform>());
  // The bar keeps the object, not the list type, and looks up its StageList there, so one builder
  // serves both lists.
  bar._stageViewPort = Ref<GameObject>(&list);
  return bar;
}

// A list screen: an opaque backdrop that takes the presses meant for the map below, a title bar with the way back.
GameObject& Screen(const char* name, GameObject& canvas, const char* icon) {
  GameObject& screen = lobbyui::MakeRect(name, canvas, {0, 0}, {1, 1});
  Picture(screen, "WorldMap/List_Background", true);
  GameObject& bar = CreateUiObject("TitleBar", &screen);
  Place(bar, {0.5f, 1}, {0, -kTitleHeight / 2}, {1080, kTitleHeight});
  Picture(bar, "UI/Hud_TopPanel");
  ImageChild("Icon", bar, icon, {0.5f, 0.5f}, {0, 0}, {140, 140});
  // Going back only deactivates the screen, so its list is still built when a map button activates
  // it again.
  auto& back = lobbyui::MakeButton("Button_BackToMap", bar, "UI/Button_Round", {0.02f, 0.15f}, {0.13f, 0.85f}, "",
                                   [ref = Ref<GameObject>(&screen)] {
                                     if (GameObject* s = ref.get()) s->SetActive(false);
                                     Log::Info("lobby screen WorldMap");
                                   });
  lobbyui::MakeImage("Icon", back.gameObject(), "UI/Icon_Back", {0.18f, 0.18f}, {0.82f, 0.82f});
  return screen;
}

ScrollRect& ListView(GameObject& go) {
  Below(go, kTitleHeight);
  Picture(go, nullptr, true).SetColor({0, 0, 0, 0});  // catches drags between the buttons
  go.AddComponent<RectMask>();
  auto& scroll = go.AddComponent<ScrollRect>();
  scroll.SetHorizontal(false);
  scroll.SetMovementType(ScrollRect::MovementType::Clamped);
  return scroll;
}

GameObject& TopLeftContent(GameObject& list) {
  GameObject& content = CreateUiObject("Content", &list);
  // Starts with no size. With the pivot on the top edge, the content grows downward when it is
  // given a height, and the top of the list stays put.
  Place(content, {0, 1}, {0, 0}, {0, 0}, {0, 1});
  return content;
}

void BuildGrid(GameObject& canvas) {
  GameObject& screen = Screen("StageGridScreen", canvas, "UI/Icon_Grid");
  GameObject& go = CreateUiObject("StageGrid", &screen);
  ScrollRect& scroll = ListView(go);
  GameObject& content = TopLeftContent(go);
  auto& layout = content.AddComponent<ui::GridLayoutGroup>();  // holds the sizes only; the list places the buttons
  layout.SetCellSize({kCell, kCell});
  layout.SetSpacing({kGap, kGap});
  layout.SetPadding({0, 0, int(kGridTop), 0});

  GameObject& banner = CreateUiObject("GridBanner", &screen);
  // 280 is a 200 cell plus a 40 gap on both sides: the space left when one row is taken out.
  Place(banner, {0, 1}, {0, 0}, {900, kBannerHeight}, {0, 1});
  GameObject& ribbon = ImageChild("Ribbon", banner, "WorldMap/List_Banner", {0.5f, 1}, {0, -110}, {900, 200});
  ribbon.GetComponent<UiImage>()->SetRaycastTarget(true);
  GameObject& tile = CreateUiObject("GridToBeContinue", &screen);
  Place(tile, {0, 1}, {0, 0}, {600, 200}, {0, 1});
  Picture(tile, "WorldMap/List_ToBeContinue");

  auto& grid = go.AddComponent<DynamicScrollList>();
  ribbon.AddComponent<ui::Button>().onClick.Add(static_cast<StageList&>(grid), &StageList::OnClickCrossBanner);
  grid._stageButton = {kGridButton};
  grid._myViewPort = Ref<RectTransform>(content.GetComponent<RectTransform>());
  grid._imageFrame = Ref<RectTransform>(banner.GetComponent<RectTransform>());
  grid._tobeContinue = Ref<RectTransform>(tile.GetComponent<RectTransform>());
  // The pivot given here must equal the one RegisterTemplates sets on the grid button, or the glow
  // sits off centre. The shelf highlight has the same tie to its own button.
  grid._stageButton_Tint = Ref<GameObject>(&Tint("GridTint", screen, {0, 1}));
  // Index 0 is the locked picture and 1 the open one; the star pictures run from one star at index
  // 0 to three at index 2.
  grid.StageImage = Sprites({"WorldMap/StageButton_Locked", "WorldMap/StageButton_Open"});
  grid.StarImage = Sprites({"WorldMap/StageStars_1", "WorldMap/StageStars_2", "WorldMap/StageStars_3"});
  grid._scrollBar = Ref<GameObject>(&Bar("StageGridBar", screen, go).gameObject());
  // The callback holds a Ref rather than the list itself and tests it, so a scroll event after the
  // list is gone does nothing.
  scroll.onValueChanged.Add([ref = Ref<DynamicScrollList>(&grid)](Vector2) {
    if (DynamicScrollList* g = ref.get()) g->CheckRecycle();
  });
}

void BuildShelves(GameObject& canvas) {
  using K = ButtonKined;
  GameObject& screen = Screen("StageShelfScreen", canvas, "UI/Icon_Shelves");
  GameObject& go = CreateUiObject("StageShelves", &screen);
  ScrollRect& scroll = ListView(go);
  GameObject& wall = CreateUiObject("Wall", &go);
  Place(wall, {0.5f, 0.5f}, {0, 0}, {1080, 1920 - kTitleHeight});
  GameObject& content = TopLeftContent(go);
  auto& list = go.AddComponent<DynamicScrollList_Pebblin>();
  list._myViewPort = Ref<RectTransform>(content.GetComponent<RectTransform>());
  list.wallBackground = Ref<RectTransform>(wall.GetComponent<RectTransform>());
  // Two pieces as tall as the wall itself: placed end to end they can cover it at any offset,
  // since what one uncovers the other fills.
  for (int i = 0; i < 2; ++i) {
    GameObject& piece = CreateUiObject("WallPaper_" + std::to_string(i), &wall);
    Place(piece, {0.5f, 0.5f}, {0, 0}, {1080, 1920 - kTitleHeight});
    Picture(piece, "WorldMap/List_Wallpaper");
    list.wallPaper.emplace_back(piece.GetComponent<RectTransform>());
  }

  GameObject& banner = CreateUiObject("ShelfBanner", &content);
  Place(banner, {0, 1}, {0, 0}, {kShelfWidth, kShelfHeight}, {0.5f, 1});
  GameObject& ribbon = ImageChild("Ribbon", banner, "WorldMap/List_Banner", {0.5f, 0.5f}, {0, 0}, {900, 200});
  ribbon.GetComponent<UiImage>()->SetRaycastTarget(true);
  ribbon.AddComponent<ui::Button>().onClick.Add(static_cast<StageList&>(list), &StageList::OnClickCrossBanner);
  // The closing tile's row starts right under the last shelf: the tile and its crown sit in that row, under the
  // last shelf's board.
  GameObject& tile = CreateUiObject("ShelfToBeContinue", &content);
  Place(tile, {0, 1}, {0, 0}, {600, 200}, {0.5f, 1});
  ImageChild("Sign", tile, "WorldMap/List_ToBeContinue", {0.5f, 1}, {0, -210}, {600, 200});
  GameObject& crown = CreateUiObject("ShelfCrown", &content);
  // A pivot y of 1.5 lies half the height above the picture, so the crown hangs below the point it
  // is placed at, covering 60 to 180 units under it.
  Place(crown, {0, 1}, {0, 0}, {200, 120}, {0.5f, 1.5f});
  Picture(crown, "WorldMap/List_Crown");
  list.bannerParent = Ref<RectTransform>(banner.GetComponent<RectTransform>());
  list.tobeContinueParent = Ref<RectTransform>(tile.GetComponent<RectTransform>());
  list.tobeContinueTopSpriteObj = Ref<RectTransform>(crown.GetComponent<RectTransform>());

  // One cycle of shelves, 40 stages; the pattern repeats down the list. Twelve shelves, as the list moves shelves
  // down only while twelve rows are left to the end.
  const std::vector<K> patterns[] = {
      {K::Button, K::Button, K::Button, K::Decoration1}, {K::Button, K::Decoration2, K::Button, K::Button},
      {K::Button, K::Button, K::Button, K::Button},      {K::Decoration3, K::Button, K::Button, K::Button},
      {K::Button, K::Button, K::Decoration1, K::Button}, {K::Button, K::Button, K::Button, K::Button},
      {K::Button, K::Decoration2, K::Button, K::Button}, {K::Button, K::Button, K::Button, K::Decoration3},
      {K::Button, K::Button, K::Button, K::Button},      {K::Decoration1, K::Button, K::Button, K::Button},
      {K::Button, K::Button, K::Decoration2, K::Button}, {K::Button, K::Button, K::Button, K::Button}};
  int i = 0;
  // Shelves enter MoveParents in pattern order. Eight patterns hold three buttons and four hold
  // four: 8 * 3 + 4 * 4 = 40 stages, so turning a button slot into a decoration shortens the
  // cycle.
  for (const auto& pattern : patterns) {
    GameObject& s = CreateUiObject("Shelf_" + std::to_string(i++), &go);
    Place(s, {0, 1}, {0, 0}, {kShelfWidth, kShelfHeight}, {0.5f, 1});
    ImageChild("Board", s, "WorldMap/List_Shelf", {0.5f, 0}, {0, 60}, {kShelfWidth, 90});
    auto& shelf = s.AddComponent<ScrollMoveParent>();
    shelf.myButtons = pattern;
    shelf.stageButton = {kShelfButton};
    shelf.decoObject = {kShelfDeco};
    // Button and decoration templates both have their pivot at the middle of the left edge, so one
    // padding puts either kind in the same place.
    shelf.mPadding = shelf.DecoPadding = {kSlotPadding, kSlotY};
    list.MoveParents.emplace_back(&shelf);
  }
  list._stageButton_Tint = Ref<GameObject>(&Tint("ShelfTint", go, {0, 0.5f}));
  list.StageImage = Sprites({"WorldMap/StageButton_Locked", "WorldMap/StageButton_Open"});
  list.StarImage = Sprites({"WorldMap/StageStars_1", "WorldMap/StageStars_2", "WorldMap/StageStars_3"});
  list.DecoImage = Sprites({"WorldMap/Deco_Flower", "WorldMap/Deco_Mushroom", "WorldMap/Deco_Bush", "WorldMap/Deco_Cactus"});
  list._scrollBar = Ref<GameObject>(&Bar("StageShelfBar", screen, go).gameObject());
  scroll.onValueChanged.Add([ref = Ref<DynamicScrollList_Pebblin>(&list)](Vector2) {
    if (DynamicScrollList_Pebblin* l = ref.get()) l->CheckRecycle();
  });
}

// The shelf buttons show the first mission of their stage.
void AddMissionPictures() {
  GameObject* go = GameObject::Find("SpriteContainer");
  auto* store = go ? go->GetComponent<SpriteContainer>() : nullptr;
  // Stops without a container, and also when it already holds pictures, so a second Build adds no
  // duplicates.
  if (!store || !store->MissionImages.empty()) return;
  for (EID id : kAllEIDs) {
    const std::string name = "Missions/" + std::string(EIDName(id));
    // The file is looked for first, so a mission without an svg or png picture gets no entry
    // rather than an empty one.
    if (id != EID::NONE && Resources::FindAsset("sprites/" + name, {"svg", "png"}))
      store->MissionImages.push_back({id, Resources::LoadSprite(name)});
  }
}

// Shows a list screen over the map.
void ShowButton(const char* name, GameObject& parent, const char* icon, Vector2 lo, GameObject& screen) {
  // The size is given in shares of the parent: on 1080 x 1920 it is 0.13 * 1080 = 140 by 0.073 *
  // 1920 = 140, a square.
  auto& button = lobbyui::MakeButton(name, parent, "UI/Button_Round", lo, {lo.x + 0.13f, lo.y + 0.073f}, "",
                                     [ref = Ref<GameObject>(&screen)] {
                                       if (GameObject* s = ref.get()) {
                                         s->SetActive(true);
                                         Log::Info("lobby screen " + s->name());
                                       }
                                     });
  lobbyui::MakeImage("Icon", button.gameObject(), icon, {0.18f, 0.18f}, {0.82f, 0.82f});
}

// Hides its screen once the lists on it have filled: they start with the lobby, the player sees them on demand.
class HiddenAfterStart : public Component {
 protected:
  void Start() override { gameObject().SetActive(false); }
};
}  // namespace

void StageListsUi::RegisterTemplates() {
  // The three templates are registered together, so the first one's presence stands for all and a
  // repeated call changes nothing.
  if (Templates::Has(kGridButton)) return;
  Templates::Register(kGridButton, [](GameObject& root) {
    WorldMapUi::BuildStageButton(root, kCell);
    root.GetComponent<RectTransform>()->SetPivot({0, 1});  // the grid places buttons by their top left corner
  });
  Templates::Register(kShelfButton, [](GameObject& root) {
    WorldMapUi::BuildStageButton(root, kCell);
    root.GetComponent<RectTransform>()->SetPivot({0, 0.5f});  // a slot starts at its left edge
    GameObject& mission = ImageChild("Mission", root, nullptr, {1, 1}, {-14, -14}, {80, 80});
    // BuildStageButton has to run first, as the StageButton it puts on the root is used here
    // without a test. The picture has no sprite yet.
    root.GetComponent<StageButton>()->_childMission = Ref<UiImage>(mission.GetComponent<UiImage>());
  });
  Templates::Register(kShelfDeco, [](GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0, 0}, {kCell, kCell}, {0, 0.5f});
    Picture(root, nullptr);
    root.AddComponent<Animator>().SetController(DecoController());
  });
}

void StageListsUi::Build(GameObject& canvas) {
  RegisterTemplates();
  AddMissionPictures();
  // Created before the screens so that an open screen is drawn over the map's buttons.
  GameObject& buttons = lobbyui::MakeRect("StageListButtons", canvas, {0, 0}, {1, 1});
  // BuildGrid and BuildShelves each add one child to the canvas, so counting first locates their
  // screens. If the canvas had five children before Build, the button holder is index 5, `before`
  // is 6, the grid is 6 and the shelves 7. Another child added in between would shift them.
  const int before = canvas.transform().childCount();
  BuildGrid(canvas);
  BuildShelves(canvas);
  GameObject& grid = canvas.transform().GetChild(before)->gameObject();
  GameObject& shelves = canvas.transform().GetChild(before + 1)->gameObject();
  ShowButton("Button_StageGrid", buttons, "UI/Icon_Grid", {0.85f, 0.12f}, grid);
  ShowButton("Button_StageShelves", buttons, "UI/Icon_Shelves", {0.85f, 0.03f}, shelves);
  // Deactivating the screens right here would keep the lists from starting and filling, so a
  // component does it in Start.
  for (GameObject* screen : {&grid, &shelves}) screen->AddComponent<HiddenAfterStart>();
}
