// Builder of the world-map layout editor's scene: one page of the lobby's map at editing scale, the theme and
// page buttons, and the author's add, hide, delete and save buttons.
#include "blocks/SpriteContainer.h"
#include "core/DataContainer.h"
#include "editor/EditorScenes.h"
#include "editor/EditorUiKit.h"
#include "editor/WorldMapEditorScroll.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DragMover.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "lobby/WorldMapUi.h"

using namespace engine;
using namespace editorui;
using UiImage = engine::ui::Image;

namespace {

// Each name is used twice, to register the template below and in the reference handed to the
// editor, so both uses must go through these constants.
constexpr const char* kDecoTemplate = "WorldMapEditorDeco";
constexpr const char* kStageTemplate = "WorldMapEditorStage";
// At the reference window size one page unit covers 0.46 px, so the 2000-unit-high view takes 920
// px.
constexpr float kPageScale = 0.46f;  // window px per page unit

// Both anchors are the same point, so the size delta is the object's full size and not a margin to
// its parent. The position runs from that anchor to the pivot.
RectTransform& Place(GameObject& go, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size) {
  auto* rt = go.GetComponent<RectTransform>();
  if (!rt) rt = &go.AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return *rt;
}

// A layer over the whole page with its origin at the page's bottom centre, where the lobby's page objects are
// anchored: positions in it read as in the layout records.
GameObject& Layer(const char* name, GameObject& page) {
  GameObject& go = CreateUiObject(name, &page);
  auto* rt = go.GetComponent<RectTransform>();
  // Stretched anchors with a zero size delta make the layer exactly as large as the page. The
  // pivot sets the origin: moving it would shift every position that is loaded or saved.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetPivot({0.5f, 0});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return go;
}

void RegisterTemplates() {
  // A second build of the scene finds the templates registered. The one name checked stands for
  // both, as they are registered together.
  if (Templates::Has(kDecoTemplate)) return;
  Templates::Register(kDecoTemplate, [](GameObject& root) {
    // The anchor is the parent's bottom centre, the same point as a layer's pivot, so inside a
    // layer the anchored and the local position agree.
    Place(root, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {180, 192});
    AddImage(root, "WorldMap/Deco_Tree", Color::white(), true);
    // Gives a new decoration a name to be saved under even when its image has no sprite.
    root.AddComponent<EditorDecoName>().loadedName = "WorldMap/Deco_Tree";
    root.AddComponent<DragMover>();
  });
  Templates::Register(kStageTemplate, [](GameObject& root) {
    Place(root, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    AddImage(root, "WorldMap/StageButton_Open", Color::white(), true);
    root.AddComponent<DragMover>();
    auto& sort = root.AddComponent<EditorStageSort>();
    ui::InputField& field = MakeField("MapStageNumber_0", root, 0, 0, 96, 52, true);
    if (ui::Text* t = field.textComponent()) t->SetFontSize(34);
    sort.inputField = Ref<ui::InputField>(&field);
    // The text passed in is ignored: the overload without arguments reads the field itself.
    field.onEndEdit.Add(sort, [&sort](std::string) { sort.ChangedSortingNumber(); });
    // Must follow the assignment of inputField, because it writes the number into the field as
    // well as into the object names.
    sort.SetSortingNumber(0);
  });
}

void BuildWorldMapEditorScene() {
  UseEditorWindow();
  RegisterTemplates();
  CreateObject("Main Camera").AddComponent<Camera>();
  // An existing container is kept, since the editor loads and saves through the shared instance.
  if (!DataContainer::GetInstance()) CreateObject("DataContainer").AddComponent<DataContainer>();
  auto& sprites = CreateObject("SpriteContainer").AddComponent<SpriteContainer>();
  WorldMapUi::AddDecorationSprites(sprites);

  // The map's canvas is scaled so that a whole page fits the window's height; the side panel's is not.
  GameObject& mapCanvas = CreateUiObject("WorldMapEditorCanvas");
  mapCanvas.AddComponent<Canvas>();
  auto& mapScaler = mapCanvas.AddComponent<CanvasScaler>();
  mapScaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // Dividing by the scale enlarges the reference area, which shrinks what is drawn: at the
  // reference size the canvas scale is 0.46.
  mapScaler.SetReferenceResolution({kEditorWindowWidth / kPageScale, kEditorWindowHeight / kPageScale});
  mapScaler.SetMatchWidthOrHeight(0.5f);
  AddImage(mapCanvas, nullptr, Color(0.1f, 0.1f, 0.13f, 1));

  // The scroll view with the page centred in it; copies of the templates start at its centre.
  const float viewW = 1150, viewH = 2000;
  GameObject& view = CreateUiObject("WorldMapEditorView", &mapCanvas);
  // The centre lies at 60 + 575 = 635, which leaves a left margin of 60 units. The centred pivot
  // makes local (0, 0) the middle of the view, where new copies appear.
  Place(view, {0, 0.5f}, {0.5f, 0.5f}, {60 + viewW / 2, 0}, {viewW, viewH});
  AddImage(view, nullptr, Color(0, 0, 0, 0.4f), true);
  view.AddComponent<RectMask>();
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.SetHorizontal(false);
  scroll.SetMovementType(ScrollRect::MovementType::Clamped);
  GameObject& content = CreateUiObject("WorldMapEditorContent", &view);
  Place(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {WorldMapUi::kPageWidth, WorldMapUi::kPageHeight});
  GameObject& page = CreateUiObject("WorldMapEditorPage", &content);
  // Content and page have the same size, so anchoring bottom centre to bottom centre makes them
  // coincide.
  Place(page, {0.5f, 0}, {0.5f, 0}, {0, 0}, {WorldMapUi::kPageWidth, WorldMapUi::kPageHeight});
  AddImage(page, nullptr, Color::white(), true);
  GameObject& decorations = Layer("Decorations", page);
  GameObject& buttons = Layer("StageButtons", page);  // over the decorations, as in the lobby

  GameObject& canvas = CreateUiObject("WorldMapEditorPanelCanvas");
  canvas.AddComponent<Canvas>();
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({float(kEditorWindowWidth), float(kEditorWindowHeight)});
  scaler.SetMatchWidthOrHeight(0.5f);

  // The editor sits on the view because Start looks for the ScrollRect on its own object and new
  // copies are made under it. All fields below must be filled before Start runs, as it wires the
  // buttons and loads the first page.
  auto& editor = view.AddComponent<WorldMapEditorScroll>();
  // Despite its name this is the content that scrolls, which Start hands to the ScrollRect, and
  // not the window around it.
  editor.viewPort = Ref<RectTransform>(content.GetComponent<RectTransform>());
  editor.worldMapImage = Ref<RectTransform>(page.GetComponent<RectTransform>());
  editor.DecoParent = Ref<GameObject>(&decorations);
  editor.StageParent = Ref<GameObject>(&buttons);
  editor.spriteContainer = Ref<SpriteContainer>(&sprites);
  editor.worldMapObject = {kDecoTemplate};
  editor.LevelButtonBase = {kStageTemplate};
  editor.worldMapSprite = WorldMapUi::ThemeSprites();
  editor.buttonImage = {Resources::LoadSprite("UI/Button_Grey"), Resources::LoadSprite("UI/Button_Green")};

  // The side panel.
  GameObject& side = Panel("WorldMapEditorPanel", canvas, 1090, 480, 960, 920);
  Label(side, "World map layout", 20, 30, 400, 26);
  Label(side, "Theme", 20, 80, 200);
  for (int t = 0; t < WorldMapUi::kThemeCount; ++t) {
    // No click handler is added here: Start adds it and uses the button's place in the list as the
    // theme, so buttons must be appended in theme order.
    ui::Button& b = MakeButton("WorldTheme_" + std::to_string(t), side, std::to_string(t), 150 + 90 * t, 80, 80, 44);
    b.gameObject().GetComponent<UiImage>()->SetColor(Color::white());
    editor.worldThemeButton.emplace_back(&b);
  }
  Label(side, "Page", 20, 140, 200);
  for (int n = 0; n < 10; ++n) {
    ui::Button& b = MakeButton("WorldNumber_" + std::to_string(n), side, std::to_string(n), 150 + 75 * n, 140, 66, 44);
    // White leaves the grey and green button pictures untinted.
    b.gameObject().GetComponent<UiImage>()->SetColor(Color::white());
    // The place in this list is the page number, 0 to 9, by the same rule as for themes.
    editor.worldNumberButton.emplace_back(&b);
  }
  MakeButton("AddDecoration", side, "+ decoration", 110, 220, 180, 40).onClick.Add(editor, &WorldMapEditorScroll::GetDecobutton_Editor);
  MakeButton("AddStageButton", side, "+ stage button", 310, 220, 180, 40)
      .onClick.Add(editor, &WorldMapEditorScroll::GetStagebutton_Editor);
  MakeButton("HideAll", side, "Hide all", 510, 220, 180, 40).onClick.Add(editor, &WorldMapEditorScroll::ObjectsActiveFails);
  MakeButton("DeleteHidden", side, "Delete hidden", 710, 220, 180, 40).onClick.Add(editor, &WorldMapEditorScroll::Deleteobjects);
  // The lambda drops the bool that SaveWorldMap returns; the outcome reaches the author through
  // the status text.
  MakeButton("SaveWorldMap", side, "Save", 110, 290, 180, 44).onClick.Add(editor, [&editor] { editor.SaveWorldMap(); });
  Label(side, "Drag a decoration or a button to move it; type a button's stage number on it.", 20, 350, 900, 16);
  editor.statusText = Ref<ui::Text>(&Label(side, "", 20, 390, 900, 18));
}

}  // namespace

void RegisterWorldMapEditorScene() { SceneManager::Register(kWorldMapEditorScene, BuildWorldMapEditorScene); }
