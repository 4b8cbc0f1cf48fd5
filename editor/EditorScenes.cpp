// Builders of the editor's scenes: every component, template and panel the editor uses is placed here.
#include "editor/EditorScenes.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "blocks/SpriteContainer.h"
#include "blocks/TabletContainer.h"
#include "board/StageBoard.h"
#include "core/DataContainer.h"
#include "core/DynamicObjectPool.h"
#include "core/SpecialTileItemList.h"
#include "editor/EditImageTile.h"
#include "editor/EditorRail.h"
#include "editor/EditorSelectPanels.h"
#include "editor/EditorStagePanels.h"
#include "editor/EditorToggleManager.h"
#include "editor/EditorUiKit.h"
#include "editor/MapEditor.h"
#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiSystem.h"
#include "play/EditorAutoMode.h"
#include "play/LogicManager.h"
#include "play/StageManager.h"

using namespace engine;
using UiImage = engine::ui::Image;
using engine::ui::InputField;
using engine::ui::Text;
using engine::ui::Toggle;
using namespace editorui;

namespace {

// Side of one grid cell. The rail and highlight templates use it too, so they cover exactly one
// cell. EditImageTile::ApplyImage sizes the kind picture with a literal 80, so the two have to
// change together.
constexpr float kCell = 80;
// The grid's centre is at 40 + 4.5 * 80 = 400 and 120 + 4.5 * 80 = 480. Its panel is 8 wider than
// nine cells, which leaves a border of 4 on each side.
constexpr float kGridLeft = 40, kGridTop = 120;

// ---- templates ----

// The hidden highlight a panel moves over its chosen entry.
GameObject& CheckMark(const char* name, GameObject& parent, float size, Color color = Color(1, 1, 0, 0.35f)) {
  // Starts hidden, since nothing is chosen yet. The colour is partly transparent, so the entry
  // under the mark stays visible.
  GameObject& mark = Centred(name, parent, 0, 0, size, size);
  AddImage(mark, nullptr, color);
  mark.SetActive(false);
  return mark;
}

// One entry of a panel's list: a 340 x 40 row hung from the list's top, a picture at its left, then a number field.
struct ListRow {
  // Both refer to components inside the row's own tree, so the struct is just a way to return two
  // results and may be dropped once the builder has linked them.
  UiImage& picture;
  InputField& field;
};
// Builds the part that the three status templates share and leaves the listeners to them. The
// field is centred at 110, so a width of 80 spans 70 to 150 and one of 90 spans 65 to 155, clear
// of the picture that ends at 42 and the button that starts at 283.
ListRow MakeListRow(GameObject& root, const char* fieldName, float fieldWidth, bool shaded) {
  auto& rt = root.AddComponent<RectTransform>();
  // Equal anchors at the top centre pin the row to the list's top edge, and the size below is then
  // its real size whatever the list measures.
  rt.SetAnchors({0.5f, 1}, {0.5f, 1});
  rt.SetSizeDelta({340, 40});
  if (shaded) AddImage(root, nullptr, Color(1, 1, 1, 0.08f));
  GameObject& pic = At("Image", root, 24, 20, 36, 36);
  UiImage& picture = AddImage(pic, nullptr);
  return {picture, MakeField(fieldName, root, 110, 20, fieldWidth)};
}

void RegisterEditorTemplates() {
  // One name stands for the whole set, because the templates are registered together. Building the
  // editor scene again then changes nothing here. A new template has to be registered below this
  // test.
  if (Templates::Has("EditFieldObject")) return;
  Templates::Register("EditFieldObject", [](GameObject& root) {
    root.AddComponent<RectTransform>().SetSizeDelta({66, 66});
    auto& f = root.AddComponent<EditFieldObject>();
    // MakeSprite in the cell looks for this component on the object it is given, and the picture
    // linked here is the one SetSprite fills.
    f.objectRender = Ref<UiImage>(&AddImage(root, nullptr));
  });
  Templates::Register("EditorRail", [](GameObject& root) {
    root.AddComponent<RectTransform>().SetSizeDelta({kCell, kCell});
    auto& rail = root.AddComponent<EditorRail>();
    // The rail's picture stays empty until SetMainSprite gives it one, while the two arrows have
    // their picture from the start and are just moved and turned.
    rail.mainSprite = Ref<UiImage>(&AddImage(root, nullptr));
    GameObject& next = Centred("Next", root, 0, 0, 18, 18);
    GameObject& pre = Centred("Pre", root, 0, 0, 14, 14);
    rail.nextDirection = Ref<UiImage>(&AddImage(next, "Board/Arrow", Color(1, 1, 1, 0.9f)));
    rail.preDirection = Ref<UiImage>(&AddImage(pre, "Board/Arrow", Color(1, 1, 1, 0.5f)));
    // Arrow placement per side: exit arrows point out of the side, entry arrows into the cell.
    const std::pair<EDirection, Vector2> sides[] = {
        {EDirection::UP, {0, 30}}, {EDirection::LEFT, {-30, 0}}, {EDirection::RIGHT, {30, 0}}, {EDirection::DOWN, {0, -30}}};
    // Runs parallel to `sides`. The arrow picture points right at 0, so up is 90, left 180 and
    // down 270.
    const float outAngle[] = {90, 180, 0, 270};
    for (int i = 0; i < 4; ++i) {
      rail.nextPosition.push_back({sides[i].first, sides[i].second, {0, 0, outAngle[i]}});
      // Both arrows use the same spot on a side and differ by half a turn. On the upper side, at
      // (0, 30), the exit arrow has angle 90 and points up, while the entry arrow has 270 and
      // points down into the cell.
      rail.prePosition.push_back({sides[i].first, sides[i].second, {0, 0, outAngle[i] + 180}});
    }
  });
  Templates::Register("EditorBarricade", [](GameObject& root) {
    root.AddComponent<RectTransform>().SetSizeDelta({12, 76});
    AddImage(root, "Board/Barricade");
  });
  // Registers a template that is just one picture of a given size. The inner function takes the
  // sprite name and size by value, because it is stored and runs after this helper's parameters
  // are gone. The names are string literals, so the pointers stay valid.
  auto big = [](const char* name, const char* sprite, Vector2 size) {
    Templates::Register(name, [sprite, size](GameObject& root) {
      root.AddComponent<RectTransform>().SetSizeDelta(size);
      AddImage(root, sprite, Color(1, 1, 1, 0.85f));
    });
  };
  big("EditorBigSide", "Big/BIG_SIDE_Base", {150, 150});
  big("EditorBigSideColor", "Big/BIG_SIDE_COLOR_Part_RED", {150, 150});
  big("EditorBigSideDirection", "Big/BIG_SIDE_DIRECTION_Base", {150, 150});
  big("EditorGear", "Big/Gear", {230, 230});
  // A tablet side of n cells measures 80 * n - 4: 76, 156 and 236. The two digits in the name are
  // the width and height in cells, in the order of the sizes given to the TabletContainer.
  big("EditorTablet11", "Big/TABLET_0", {76, 76});
  big("EditorTablet12", "Big/TABLET_1", {76, 156});
  big("EditorTablet22", "Big/TABLET_2", {156, 156});
  big("EditorTablet23", "Big/TABLET_3", {156, 236});
  // This size has no picture of its own here, just as the tablet container gets four pictures for
  // its five sizes.
  big("EditorTablet33", nullptr, {236, 236});
  // Entrance and exit markers differ in the picture alone. As above, the name of the sprite is
  // copied into the stored function.
  auto tunnel = [](const char* name, const char* sprite) {
    Templates::Register(name, [sprite](GameObject& root) {
      root.AddComponent<RectTransform>().SetSizeDelta({44, 30});
      AddImage(root, sprite);
      GameObject& t = Centred("Count", root, 0, 0, 40, 26);
      Text& count = AddText(t, "", 20, Color::white());
      count.gameObject().AddComponent<engine::ui::Outline>().SetEffectDistance({1, -1});
      // The text starts empty and SetCount writes into it later, which needs this link; without it
      // SetCount would store the number and show nothing.
      root.AddComponent<EditorTunnelCount>().text = Ref<Text>(&count);
    });
  };
  tunnel("EditorTunnelEntrance", "Board/TunnelEntrance");
  tunnel("EditorTunnelExit", "Board/TunnelExit");
  Templates::Register("EditorGreenRedTile", [](GameObject& root) {
    root.AddComponent<RectTransform>().SetSizeDelta({kCell, kCell});
    AddImage(root, nullptr, Color(0, 1, 0, 0.4f));
  });
  Templates::Register("EditorStageBlockStatus", [](GameObject& root) {
    ListRow row = MakeListRow(root, "Percent", 80, true);
    auto& s = root.AddComponent<EditorStageBlockStatus>();
    s._stageBlockImage = Ref<UiImage>(&row.picture);
    s._persentInput = Ref<InputField>(&row.field);
    // The listeners here keep a reference to the status component. It sits on the root and the
    // field and button are children of that root, so they go away together. The row itself is
    // local and must not be captured.
    row.field.onEndEdit.Add([&s](std::string t) { s.BlockPersentChangeText(t); });
    Label(root, "%", 160, 20, 30);
    Button& remove = MakeButton("RemoveStageBlock", root, "x", 300, 20, 34);
    s.DestroyButton = Ref<GameObject>(&remove.gameObject());
    remove.onClick.Add([&s]() { s.DestroyStageBlock(); });
  });
  Templates::Register("EditorMissionStatus", [](GameObject& root) {
    ListRow row = MakeListRow(root, "MissionCount", 90, true);
    auto& s = root.AddComponent<EditorMissionStatus>();
    s.MissionImage = Ref<UiImage>(&row.picture);
    s.MissionCountingText = Ref<InputField>(&row.field);
    // Wired like the block row above, but the number is a count and has no percent sign, and the
    // field is 10 wider.
    row.field.onEndEdit.Add([&s](std::string t) { s.MissionCounting(t); });
    Button& remove = MakeButton("RemoveMission", root, "x", 300, 20, 34);
    remove.onClick.Add([&s]() { s.DestroyMission(); });
  });
  Templates::Register("EditorSpecialTileItemStatus", [](GameObject& root) {
    ListRow row = MakeListRow(root, "ItemPercent", 80, false);
    auto& s = root.AddComponent<EditorSpecialTileItemStatus>();
    s._itemImage = Ref<UiImage>(&row.picture);
    s._perSentField = Ref<InputField>(&row.field);
    // The typed text is not passed on, so CheckText gets no argument from the event. This row has
    // no shading and no remove button.
    row.field.onEndEdit.Add([&s](std::string) { s.CheckText(); });
  });
}

// Fills the sprite container in three passes: the piece table, the mission pictures, then the rows
// set here in code. The order matters, because the last pass replaces entries the table may have
// brought. It has to run before the selection toggles are built, as they ask this container for
// their pictures.
void LoadSprites(SpriteContainer& sprites) {
  // Without a table file this step is skipped, and the container still gets the mission pictures
  // and the rows below.
  if (auto path = Resources::FindAsset("sprites/pieces", {"json"})) {
    std::ifstream in(*path);
    std::stringstream text;
    text << in.rdbuf();
    sprites.LoadPieceTable(text.str());
  }
  for (EID id : kAllEIDs) {
    std::string name = "Missions/" + std::string(EIDName(id));
    // The file name comes from the kind's name. Testing for the file first keeps kinds without a
    // picture out of the list.
    if (id != EID::NONE && Resources::FindAsset("sprites/" + name, {"svg", "png"}))
      sprites.MissionImages.push_back({id, Resources::LoadSprite(name)});
  }
  // Kinds the editor offers that are no pieces of their own, and the relic choice by colour.
  auto row = [](EColor c, std::initializer_list<const char*> names) {
    HpColorMatrix m{c, {}};
    for (const char* n : names) m.hp.push_back(Resources::LoadSprite(n));
    return m;
  };
  // Replaces the rows of a kind that is already listed and appends it otherwise, so no second
  // entry for the same kind is added. The old rows are dropped as a whole and not merged.
  auto add = [&](EID id, std::vector<HpColorMatrix> rows) {
    for (BlockSpriteInfo& e : sprites.list)
      if (e.id == id) {
        e.colors = std::move(rows);
        return;
      }
    sprites.list.push_back({id, std::move(rows)});
  };
  add(EID::BLANK, {row(EColor::NONE, {"Board/TileKind_VOID"})});
  add(EID::BIG_SIDE, {row(EColor::NONE, {"Big/BIG_SIDE_Base"})});
  add(EID::BIG_SIDE_DIRECTION, {row(EColor::NONE, {"Big/BIG_SIDE_DIRECTION_Base"})});
  add(EID::BIG_SIDE_COLOR, {row(EColor::RED, {"Big/BIG_SIDE_COLOR_Part_RED"}), row(EColor::YELLOW, {"Big/BIG_SIDE_COLOR_Part_YELLOW"}),
                            row(EColor::GREEN, {"Big/BIG_SIDE_COLOR_Part_GREEN"}), row(EColor::BLUE, {"Big/BIG_SIDE_COLOR_Part_BLUE"}),
                            row(EColor::PURPLE, {"Big/BIG_SIDE_COLOR_Part_PURPLE"}), row(EColor::ORANGE, {"Big/BIG_SIDE_COLOR_Part_ORANGE"})});
  add(EID::GEAR, {row(EColor::NONE, {"Big/Gear"})});
  add(EID::TABLET, {row(EColor::NONE, {"Big/TABLET_0"})});
  add(EID::BARRICADE, {row(EColor::NONE, {"Board/Barricade"})});
  // Colour tells the two markers apart here: red shows the entrance and yellow the exit.
  // EditImageTile::PaintStep makes the same split when it passes "is red" to TouchTunnel.
  add(EID::TUNNEL_ENTRANCE, {row(EColor::RED, {"Board/TunnelEntrance"}), row(EColor::YELLOW, {"Board/TunnelExit"})});
  add(EID::TUNNEL_EXIT, {row(EColor::NONE, {"Board/TunnelExit"})});
  add(EID::TARGET_RELIC, {row(EColor::NONE, {"Missions/DROP_RELIC1"})});
  // The colour selects which of three relic pictures is meant, so the colour list doubles as the
  // relic choice.
  add(EID::DROP_RELIC1, {row(EColor::RED, {"Missions/DROP_RELIC1"}), row(EColor::YELLOW, {"Missions/DROP_RELIC2"}),
                         row(EColor::GREEN, {"Missions/DROP_RELIC3"})});
  // The non-piece pictures of the selection lists: cell kinds by kind, the four drop arrows.
  ExceptionSpriteInfo tiles{ExceptionList::IDTILE, {}};
  // The order has to be that of the numeric cell kinds, because the position becomes the key
  // below. The cell toggles further down number the same five names in the same order.
  const char* kinds[] = {"Board/TileKind_NORMAL", "Board/TileKind_VOID", "Board/TileKind_START", "Board/TileKind_END",
                         "Board/TileKind_LADDER"};
  // The colour field serves as a plain number here: kind 2, the start cell, is stored under the
  // colour with value 2.
  for (int k = 0; k < 5; ++k) tiles.colors.push_back({static_cast<EColor>(k), {Resources::LoadSprite(kinds[k])}});
  ExceptionSpriteInfo gravity{ExceptionList::IDGRAVITY, {}};
  // The four directions share one picture, stored once for each direction number so that a lookup
  // by direction finds an entry.
  for (int d = 0; d < 4; ++d) gravity.colors.push_back({static_cast<EColor>(d), {Resources::LoadSprite("Board/GravityArrow")}});
  // Assigns the list as a whole, so running this again does not pile up entries.
  sprites.exceptions = {tiles, gravity};
}


// A row of the selection panel. An empty list of kinds marks the one category that offers the drop
// arrow and cell kinds instead of objects.
struct Category {
  const char* name;
  std::vector<EID> kinds;
};

// ---- PC_EditorScene ----

void BuildEditorScene() {
  // Builds the whole editor in one pass: templates, board and managers, then the canvas with the
  // grid, and after it the panels. Each part links itself into MapEditor or EditorToggleManager as
  // it is made, so these two have to exist before the first panel. Creation order is also drawing
  // order on the canvas: the backdrop comes first, and panels that share a place with others come
  // later and start hidden. Listeners refer to components, which outlive this function, and copy
  // plain loop values.
  UseEditorWindow();
  RegisterEditorTemplates();
  // Covers a start without a chosen stage. Positive numbers are kept, so the stage picked
  // elsewhere is the one that opens.
  if (StageManager::StageNumber <= 0) StageManager::StageNumber = 1;

  // The board, its managers and the turn loop of the test play; the editor's start-up reads the stages.
  StageBoard board = StageBoard::Create({.withSound = false}, false);
  GameObject& managers = CreateObject("EditorManagers");
  // The instance is used without a null test, so the pool has to exist by now; the board is
  // created first.
  auto& pool = *DynamicObjectPool::GetInstance();
  managers.AddComponent<EditorAutoLog>();
  CreateObject("PlayManager").AddComponent<LogicManager>();
  auto& sprites = managers.AddComponent<SpriteContainer>();
  // Has to come before the selection panel and the rail panel, which read pictures from this
  // container while they are built.
  LoadSprites(sprites);
  auto& tablets = managers.AddComponent<TabletContainer>();
  // The position in this list is the tablet kind, 0 to 4. The tablet buttons pass the same number
  // to SelectObj and GetSprite, so a change of order here changes what each button means.
  tablets.sizes = {{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}};
  for (const char* s : {"Big/TABLET_0", "Big/TABLET_1", "Big/TABLET_2", "Big/TABLET_3"})
    tablets.sprites.push_back(Resources::LoadSprite(s));
  auto& editSprites = managers.AddComponent<EditSpriteContainer>();
  // The lookup that EditImageTile::ApplyImage uses for its kind pictures. A void cell is stored
  // under TILE_EMPTY; a key missing from this list would give the cell a null picture.
  editSprites.list = {{EEditImage::DIRECTION, Resources::LoadSprite("Board/GravityArrow")},
                      {EEditImage::TILE_START, Resources::LoadSprite("Board/TileKind_START")},
                      {EEditImage::TILE_END, Resources::LoadSprite("Board/TileKind_END")},
                      {EEditImage::TILE_NORMAL, Resources::LoadSprite("Board/TileKind_NORMAL")},
                      {EEditImage::TILE_LADDER, Resources::LoadSprite("Board/TileKind_LADDER")},
                      {EEditImage::TILE_EMPTY, Resources::LoadSprite("Board/TileKind_VOID")}};

  board.AddCamera();

  GameObject& canvas = CreateUiObject("EditorCanvas");
  canvas.AddComponent<Canvas>();
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // The reference is the editor window's own size, so the coordinates below are window pixels
  // while the window keeps that size. A match of 0.5 weighs width and height equally when it does
  // not.
  scaler.SetReferenceResolution({static_cast<float>(kEditorWindowWidth), static_cast<float>(kEditorWindowHeight)});
  scaler.SetMatchWidthOrHeight(0.5f);
  // Hidden during a test play, so the board shows.
  GameObject& backdrop = At("Backdrop", canvas, kEditorWindowWidth / 2.0f, kEditorWindowHeight / 2.0f,
                            static_cast<float>(kEditorWindowWidth), static_cast<float>(kEditorWindowHeight));
  // Being the first child of the canvas, it lies behind everything added later. It is opaque, so
  // the board can be seen only while it is switched off.
  AddImage(backdrop, nullptr, Color(0.1f, 0.1f, 0.13f, 1));

  // Tunnel markers come from the pool as fresh copies.
  for (const char* name : {"EditorTunnelEntrance", "EditorTunnelExit"}) {
    // The three pool lists are parallel and have to grow together. A buffer amount of 0 asks for
    // no copies in advance.
    pool._objectPrefabs.push_back(name);
    pool._objectParents.emplace_back(&canvas.transform());
    pool._amountToBuffer.push_back(0);
  }

  GameObject& engineObj = CreateObject("EditorEngine");
  auto& editorEngine = engineObj.AddComponent<EditorEngine>();
  GameObject& editorObj = CreateObject("MapEditor");
  auto& editor = editorObj.AddComponent<MapEditor>();
  // EditorEngine and MapEditor sit on objects of their own, so the link has to be made by hand.
  editorEngine.editor = Ref<MapEditor>(&editor);
  editor.spriteContainer = Ref<SpriteContainer>(&sprites);
  editor.editSpriteContainer = Ref<EditSpriteContainer>(&editSprites);
  editor.tabletContainer = Ref<TabletContainer>(&tablets);
  // The picture of rail kind k lands at index k - 1: kind 1 at 0 and kind 12 at 11. The rail panel
  // below reads the list with the same shift, so it has to be filled first.
  for (int k = 1; k <= 12; ++k) editor.railSprites.push_back(Resources::LoadSprite("Board/RAIL_" + std::to_string(k)));

  GameObject& hubObj = CreateObject("EditorToggleManager");
  auto& hub = hubObj.AddComponent<EditorToggleManager>();
  hub.SpriteContainerRef = Ref<SpriteContainer>(&sprites);
  // The editor gets its link to the hub here, while the panels below link themselves to the hub.
  // The hub therefore has to be made before them.
  editor.editorToggleManager = Ref<EditorToggleManager>(&hub);
  // The backdrop and the grid go into the same list, which is the editor's handle on what is used
  // for editing.
  editor.editUseObjects.emplace_back(&backdrop);

  // ---- the grid of 81 cells ----
  GameObject& grid = Panel("Grid", canvas, kGridLeft + 4.5f * kCell, kGridTop + 4.5f * kCell, 9 * kCell + 8, 9 * kCell + 8,
                           Color(0.05f, 0.05f, 0.07f, 1));
  editor.editUseObjects.emplace_back(&grid);
  for (int i = 0; i < MapEditor::kViewCells; ++i) {
    // Cells run row by row. Index 40 is column 4, row 4, and its centre is 4 + 80 * 4.5 = 364, the
    // middle of the 728 wide panel.
    int c = i % 9, r = i / 9;
    GameObject& cell = At("Cell_" + std::to_string(c) + "_" + std::to_string(r), grid, 4 + kCell * (c + 0.5f),
                          4 + kCell * (r + 0.5f), kCell, kCell);
    // Fully transparent, so the cell shows just its child pictures while still having an image
    // over its whole area.
    AddImage(cell, nullptr, Color(1, 1, 1, 0), true);
    auto& tile = cell.AddComponent<EditImageTile>();
    tile.viewIndex = i;
    // The kind picture is made before the arrow, so the arrow draws over it. Neither has a sort
    // key yet, and both count as order 0 when objects are placed among them.
    GameObject& kind = Centred("Kind", cell, 0, 0, kCell, kCell);
    tile.tileImage = Ref<UiImage>(&AddImage(kind, nullptr));
    GameObject& arrow = Centred("Gravity", cell, 0, -26, 22, 22);
    tile.gravityRenderer = Ref<UiImage>(&AddImage(arrow, "Board/GravityArrow", Color(1, 1, 1, 0.8f)));
    // The slot in the editor's array equals the cell's viewIndex, so either can be used to find
    // the other.
    editor.editImageTiles[static_cast<size_t>(i)] = Ref<EditImageTile>(&tile);
  }
  // Made after the 81 cells, so its children draw above every cell. It has the grid's size and
  // centre, which gives both the same coordinates.
  GameObject& overCells = Centred("OverCells", grid, 0, 0, 9 * kCell + 8, 9 * kCell + 8);
  editor.overCellLayer = Ref<GameObject>(&overCells);

  // ---- overlay: stage number, gravity arrow, status line ----
  GameObject& overlay = CreateObject("EditorUI");
  auto& ui = overlay.AddComponent<EditorUI>();
  // The text objects hang under the canvas while the component that updates them sits on a
  // separate object, so hiding a canvas part does not switch the component off.
  ui.stageText = Ref<Text>(&Label(canvas, "STAGE: ", 40, 30, 200, 26));
  ui.statusText = Ref<Text>(&Label(canvas, "", 40, 870, 560, 20));
  ui.subMapText = Ref<Text>(&Label(canvas, "", 620, 870, 140, 20));
  GameObject& arrow = At("GravityArrowShown", canvas, 250, 30, 30, 30);
  ui.gravityArrow = Ref<UiImage>(&AddImage(arrow, "Board/GravityArrow"));
  editor.editorUI = Ref<EditorUI>(&ui);
  // Makes the two result popups from one body. Both are centred on the grid at (400, 480) and
  // hidden, and the flag picks the title, the colour and the field that keeps the popup.
  for (bool victory : {true, false}) {
    GameObject& popup = Panel(victory ? "EditorVictoryPopup" : "EditorFailPopup", canvas, 400, 480, 420, 160,
                              victory ? Color(0.2f, 0.45f, 0.25f, 0.95f) : Color(0.5f, 0.2f, 0.2f, 0.95f));
    Label(popup, victory ? "Stage clear" : "Stage failed", 30, 60, 360, 30);
    Label(popup, "Stop the test to edit again", 30, 110, 360, 18);
    popup.SetActive(false);
    (victory ? ui.victoryPopup : ui.failPopup) = Ref<GameObject>(&popup);
  }

  // ---- test play ----
  Button& testButton = MakeButton("GameTest", canvas, "Test", 850, 75, 90);
  // This button and the "Edit" button below share one place and one handler, so ClickGameTest
  // serves both to start and to end a test. The second starts hidden; if both were shown, they
  // would overlap.
  testButton.onClick.Add([&editor]() { editor.ClickGameTest(); });
  hub._testButtonObject = Ref<GameObject>(&testButton.gameObject());
  Button& backButton = MakeButton("BackToEditor", canvas, "Edit", 850, 75, 90);
  backButton.onClick.Add([&editor]() { editor.ClickGameTest(); });
  backButton.gameObject().SetActive(false);
  hub._editorButonObject = Ref<GameObject>(&backButton.gameObject());
  Text& testStatus = Label(canvas, "TEST PLAY", 905, 75, 140, 22);
  testStatus.gameObject().SetActive(false);
  hub._testStatusObject = Ref<GameObject>(&testStatus.gameObject());
  Label(canvas, "Auto", 1060, 75, 50, 18);
  Toggle& autoToggle = MakeToggle("AutoMode", canvas, 1120, 75, 30, 30);
  // Passes the new state on, so switching the toggle off is reported as well as switching it on.
  autoToggle.onValueChanged.Add([&hub](bool on) { hub.AutoModeCheck(on); });
  hub._toggle_Auto = Ref<Toggle>(&autoToggle);
  MakeButton("AutoFull", canvas, "Full run", 1210, 75, 100).onClick.Add([&hub]() { hub.AutoFullSet(); });

  // ---- navigation and file ----
  MakeButton("PreStage", canvas, "< Stage", 340, 30, 90).onClick.Add([&editor]() { editor.PreStage(); });
  MakeButton("NextStage", canvas, "Stage >", 440, 30, 90).onClick.Add([&editor]() { editor.NextStage(); });
  MakeButton("ReturnStage", canvas, "Reload", 540, 30, 90).onClick.Add([&editor]() { editor.ReturnStage(); });
  MakeButton("GoMapSelectStage", canvas, "Stages", 640, 30, 90).onClick.Add([&editor]() { editor.GoMapSelectStage(); });
  MakeButton("SaveButton", canvas, "Save", 740, 30, 90).onClick.Add([&editor]() { editor.SaveData(); });
  MakeButton("LoadBaseMap", canvas, "Base map", 340, 75, 90).onClick.Add([&editor]() { editor.LoadBaseMap(); });
  Label(canvas, "Go to", 420, 75, 60);
  // The raw text goes to the handler, here and in the two SubMap fields, so reading it as a number
  // is the receiver's job.
  MakeField("MoveSceneField", canvas, 510, 75, 70).onEndEdit.Add([&hub](std::string t) { hub.MoveScene(t); });
  Label(canvas, "SubMap x/y", 560, 75, 110);
  MakeField("PreXField", canvas, 700, 75, 36).onEndEdit.Add([&editor](std::string t) { editor.ChangePreX(t); });
  MakeField("PreYField", canvas, 745, 75, 36).onEndEdit.Add([&editor](std::string t) { editor.ChangePreY(t); });

  // ---- SubMaps ----
  GameObject& subMaps = Panel("SubMapPanel", canvas, 950, 220, 320, 200);
  Label(subMaps, "SubMaps (on / order / show)", 10, 14, 300, 16);
  auto& multi = subMaps.AddComponent<EditorMultiMapController>();
  hub.StageMultiMapController = Ref<EditorMultiMapController>(&multi);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // The column comes first: "20" is the right-hand slot of the top row. The same id names the
      // toggle, the order field and the button, so the three can be found together.
      std::string id = std::to_string(c) + std::to_string(r);
      GameObject& slot = At("SubMap" + id, subMaps, 55 + 105 * c, 55 + 52 * r, 100, 46);
      auto& status = slot.AddComponent<EditorMultiMapStatus>();
      status._isMatrix = {static_cast<float>(c), static_cast<float>(r)};
      status._MultiMapContoller = Ref<EditorMultiMapController>(&multi);
      Toggle& t = MakeToggle("SubMapToggle_" + id, slot, 16, 23, 28, 28);
      status._isToggle = Ref<Toggle>(&t);
      t.onValueChanged.Add([&status](bool on) { status.ToggleChange(on); });
      InputField& f = MakeField("SubMapOrder_" + id, slot, 52, 23, 36, 28);
      // The text is set before the listener is attached, so the starting value cannot be taken for
      // an edit.
      f.SetText("0");
      status._mField = Ref<InputField>(&f);
      f.onEndEdit.Add([&status](std::string text) { status.FieldValueChange(text); });
      Button& show = MakeButton("SubMapShow_" + id, slot, id, 86, 23, 28, 28);
      show.onClick.Add([&status]() { status.CameraMoveMultiMap(); });
      // The show button begins hidden, matching a SubMap that is off, and is kept in the list of
      // objects the status switches.
      status._mChangeActiveObj.emplace_back(&show.gameObject());
      show.gameObject().SetActive(false);
      // The slots are added row by row, so column c of row r sits at index r * 3 + c. For example,
      // "12" is at 2 * 3 + 1 = 7.
      multi._MultiMapStatuses.emplace_back(&status);
    }

  // ---- moves, colours, scores ----
  GameObject& stage = Panel("StagePanel", canvas, 1340, 220, 460, 200);
  auto& foundation = stage.AddComponent<EditorStageFoundationController>();
  foundation.ToggleManager = Ref<EditorToggleManager>(&hub);
  hub.StageFoundationController = Ref<EditorStageFoundationController>(&foundation);
  Label(stage, "Moves", 20, 30, 100);
  InputField& moves = MakeField("MoveCountField", stage, 160, 30, 90);
  foundation.Stage_MoveCount = Ref<InputField>(&moves);
  // The moves field and the colours field share ChangeText. The field is passed along with the
  // text, as that is what tells the two apart.
  moves.onEndEdit.Add([&foundation, &moves](std::string t) { foundation.ChangeText(moves, t); });
  Label(stage, "Colours", 20, 70, 100);
  InputField& colors = MakeField("BlockCountField", stage, 160, 70, 90);
  foundation.Stage_BlockCount = Ref<InputField>(&colors);
  colors.onEndEdit.Add([&foundation, &colors](std::string t) { foundation.ChangeText(colors, t); });
  auto& scores = stage.AddComponent<EditorStageScoreController>();
  Label(stage, "Star scores", 20, 120, 140);
  for (int i = 0; i < 3; ++i) {
    InputField& f = MakeField("StageScore_" + std::to_string(i), stage, 200 + 90 * i, 120, 80);
    // Slot i of the array belongs to the field named with the same number, and ChangeScore also
    // receives the field to know which of the three scores was edited.
    scores.StageScore[static_cast<size_t>(i)] = Ref<InputField>(&f);
    f.onEndEdit.Add([&scores, &f](std::string t) { scores.ChangeScore(f, t); });
  }
  Label(stage, "ETC", 20, 165, 60);
  GameObject& etc = At("EtcGroup", stage, 150, 165, 100, 32);
  InputField& etcField = MakeField("EtcField", etc, 50, 16, 90);
  etcField.onEndEdit.Add([&hub](std::string t) { hub.ChangeEtcValueText(t); });
  // The hub keeps the group and not the field, so whatever it does to the group takes the field
  // along.
  hub._etcChangeObj = Ref<GameObject>(&etc);

  // ---- object categories ----
  const std::vector<Category> categories = {
      {"Blocks", {EID::NORMAL, EID::HORIZONTAL, EID::VERTICAL, EID::RHOMBUS, EID::X, EID::COLOR_BOMB, EID::FISH,
                  EID::CHAMELEON, EID::DOUBLE, EID::BLANK}},
      {"Obstacles", {EID::BOX, EID::OAK, EID::GOLD, EID::JAM, EID::ICE, EID::BOX_COLOR, EID::GLASS_COLOR, EID::LAVA,
                     EID::JAIL, EID::TIMEBOMB_ICE, EID::TIMEBOMB_LAVA, EID::BANDAGE, EID::GIFTBOX, EID::SHIELD,
                     EID::INVISIBLE_BOX, EID::RELIC_IN_INVISIBLE_BOX, EID::ACTINIARIA, EID::CLAM, EID::METAL_BOX,
                     EID::TURN_BOX, EID::FIZZ, EID::CONNECTION, EID::CREATOR_LAVA, EID::CREATOR_BOMB}},
      {"Big", {EID::BIG_SIDE, EID::BIG_SIDE_COLOR, EID::BIG_SIDE_DIRECTION, EID::GEAR, EID::TABLET, EID::TABLET_FLOOR}},
      {"Map", {EID::BARRICADE, EID::TUNNEL_ENTRANCE, EID::TUNNEL_EXIT, EID::RAIL, EID::SPECIAL_TILE, EID::DROP_RELIC1,
               EID::TARGET_RELIC}},
      {"Cells", {}}};
  GameObject& selectArea = Panel("SelectPanel", canvas, 1180, 470, 780, 250);
  auto& lists = selectArea.AddComponent<EditorObjectIdListController>();
  lists._toggleMaster = Ref<EditorToggleManager>(&hub);
  hub.SelectObjectListController = Ref<EditorObjectIdListController>(&lists);
  GameObject& check = CheckMark("ObjectCheck", selectArea, 62);
  // One list control and one highlight serve every category. Choosing an entry in one category
  // therefore goes through the same object as choosing one in another.
  auto& objectList = selectArea.AddComponent<ToggleListControll>();
  objectList.ToggleMaster = Ref<EditorToggleManager>(&hub);
  objectList.ToggleCheckImage = Ref<GameObject>(&check);
  for (size_t k = 0; k < categories.size(); ++k) {
    const Category& cat = categories[k];
    // The buttons are 110 wide at a step of 120, so the five centres run from 60 to 540 with gaps
    // of 10.
    Button& b = MakeButton(std::string("Category_") + cat.name, selectArea, cat.name, 60 + 120 * k, 20, 110, 30);
    b.gameObject().GetComponentInChildren<Text>()->SetColor(Color(0.1f, 0.1f, 0.15f, 1));
    // White is the starting colour for every category button, and the dark text above stays
    // readable on it. The image is also listed below, so that a click handler can recolour the
    // row.
    b.gameObject().GetComponent<UiImage>()->SetColor(Color::white());
    auto* img = b.gameObject().GetComponent<UiImage>();
    lists._ButtonColorControlList.emplace_back(img);
    GameObject& panel = At(std::string("Panel_") + cat.name, selectArea, 390, 150, 780, 190);
    // Written once per category with the same value, because the panels lie on the same spot.
    lists.shownPosition = panel.transform().localPosition();
    lists._activeControlList.emplace_back(&panel);
    auto& group = panel.AddComponent<engine::ui::ToggleGroup>();
    // Allows a state with no toggle on, which is how each panel starts.
    group.SetAllowSwitchOff(true);
    auto addToggle = [&](const std::string& name, int index, ToggleStatus::StatusKinds kind, int value,
                         std::shared_ptr<const Sprite> sprite) {
      // Twelve toggles fit in a row. Index 13 is column 1 of row 1, so its centre is 36 + 64 = 100
      // in both directions.
      Toggle& t = MakeToggle(name, panel, 36 + 64 * (index % 12), 36 + 64 * (index / 12), 60, 60);
      t.SetGroup(&group);
      auto& status = t.gameObject().AddComponent<TogglesStatus>();
      status._myStatus._status = kind;
      status._myStatus.Value = value;
      GameObject& pic = Centred("Picture", t.gameObject(), 0, 0, 52, 52);
      status._myStatus.image = Ref<UiImage>(&AddImage(pic, nullptr));
      status.Setsprite(sprite);
      // Has to follow Setsprite, since it shrinks the size found at that point: a side of 70
      // becomes 52 and one of 35 becomes 26, which fits the toggle of 60.
      if (auto* rt = pic.GetComponent<RectTransform>()) rt->SetSizeDelta(rt->sizeDelta() * (52.0f / 70.0f));
      GameObject& label = Centred("Name", t.gameObject(), 0, -22, 60, 14);
      // Cuts at the first underscore only, so "Obj_BIG_SIDE" is labelled "BIG_SIDE" and
      // "Tile_VOID" is labelled "VOID".
      AddText(label, name.substr(name.find('_') + 1), 9);
      // Changing the choice in a group switches the old toggle off and the new one on. Only the
      // second event carries a choice, so the first is dropped.
      t.onValueChanged.Add([&objectList, &status](bool on) {
        if (on) objectList.ChangeToggleObjectValue(status);
      });
    };
    for (size_t i = 0; i < cat.kinds.size(); ++i) {
      EID id = cat.kinds[i];
      // Asks for the red picture with 1 HP as a sample of the kind. Kinds without one fall back to
      // their mission picture, and the name label still identifies an entry that has neither.
      auto sprite = sprites.GetSpriteOrNull(id, EColor::RED, 1);
      if (!sprite) sprite = sprites.GetMissionImage(id);
      addToggle("Obj_" + std::string(EIDName(id)), static_cast<int>(i), ToggleStatus::StatusKinds::EID,
                static_cast<int>(id), sprite);
    }
    // The gravity entry takes place 0 and the cell kinds places 1 to 5. The value given to a cell
    // toggle is t, not its place, so "Tile_START" has value 2 at place 3.
    if (cat.kinds.empty()) {
      addToggle("Obj_GRAVITY", 0, ToggleStatus::StatusKinds::EDirection, static_cast<int>(EDirection::DOWN),
                Resources::LoadSprite("Board/GravityArrow"));
      const char* names[] = {"NORMAL", "VOID", "START", "END", "LADDER"};
      for (int t = 0; t < 5; ++t)
        addToggle(std::string("Tile_") + names[t], 1 + t, ToggleStatus::StatusKinds::ETileKind, t,
                  Resources::LoadSprite(std::string("Board/TileKind_") + names[t]));
    }
    panel.SetActive(false);
    GameObject* panelPtr = &panel;
    // The panel pointer and the image pointer are copied, because they are locals of this loop
    // pass and the listener runs long after it. The lists component is safe to refer to, as it
    // belongs to the scene.
    b.onClick.Add([&lists, panelPtr, img]() {
      lists.OnClickButton_Color(*img);
      lists.OnClickButton(panelPtr);
    });
  }

  // ---- colour and HP lists ----
  GameObject& pick = Panel("PickPanel", canvas, 1180, 630, 780, 60);
  // Builds one folding list: a master toggle that shows the current choice, followed by `count`
  // entries. Colour and HP lists differ in whether pictures or text are shown and in which handler
  // a click reaches. It returns the control so that the hub can be linked to it.
  auto makeList = [&](const char* name, float x, int count, bool hpList) -> ToggleListControll& {
    GameObject& area = At(std::string(name) + "Area", pick, x + 210, 30, 420, 56);
    auto& list = area.AddComponent<ToggleListControll>();
    list.ToggleMaster = Ref<EditorToggleManager>(&hub);
    Toggle& open = MakeToggle(std::string(name), area, 30, 28, 52, 52);
    list._OnOffButton = Ref<Toggle>(&open);
    GameObject& master = Centred("Master", open.gameObject(), 0, 0, 40, 40);
    // Only one of the two master links is filled: the text for an HP list, the picture for a
    // colour list.
    if (hpList)
      list.MasterText = Ref<Text>(&AddText(master, "1", 22, Color::black()));
    else
      list.MasterImage = Ref<UiImage>(&AddImage(master, nullptr));
    // The new state is not passed on, so each flip of the master toggle, on or off, calls the same
    // handler.
    open.onValueChanged.Add([&list](bool) { list.OnClickToggleButton(); });
    list.ToggleCheckImage = Ref<GameObject>(&CheckMark("ListCheck", area, 48));
    auto& group = area.AddComponent<engine::ui::ToggleGroup>();
    group.SetAllowSwitchOff(true);
    for (int i = 0; i < count; ++i) {
      Toggle& t = MakeToggle(std::string(hpList ? "HP_" : "Color_") + std::to_string(i), area, 90 + 50 * i, 28, 46, 46);
      t.SetGroup(&group);
      auto& status = t.gameObject().AddComponent<TogglesStatus>();
      // The status kind has to agree with the handler chosen in the listener below, as both are
      // picked by hpList.
      status._myStatus._status = hpList ? ToggleStatus::StatusKinds::EHP : ToggleStatus::StatusKinds::EColor;
      GameObject& pic = Centred("Picture", t.gameObject(), 0, 0, 40, 40);
      if (hpList)
        status._myStatus.text = Ref<Text>(&AddText(pic, "", 20, Color::black()));
      else
        status._myStatus.image = Ref<UiImage>(&AddImage(pic, nullptr));
      // hpList is a parameter that ends when makeList returns, so it is copied, while the list and
      // the status are components and can be referred to.
      t.onValueChanged.Add([&list, &status, hpList](bool on) {
        if (!on) return;
        if (hpList)
          list.ChangeObjectValueHPClicked(status);
        else
          list.ChangeObjectValueColorClicked(status);
      });
      list.OpenAndCloseObject.emplace_back(&status);
      // Entries start hidden and stay reachable through OpenAndCloseObject, so the list begins
      // folded.
      t.gameObject().SetActive(false);
    }
    return list;
  };
  hub.SelectColorGroup = Ref<ToggleListControll>(&makeList("ColorList", 10, 7, false));
  // The colour area spans 10 to 430 and this one starts at 440. Its fifth entry ends at 440 + 90 +
  // 200 + 23 = 753, inside the panel's 780.
  hub.SelectHPGroup = Ref<ToggleListControll>(&makeList("HPList", 440, 5, true));

  // ---- block mix and missions ----
  GameObject& mix = Panel("StageBlockPanel", canvas, 985, 820, 390, 260);
  Label(mix, "Block mix", 10, 14, 200, 16);
  Button& spawnAdd = MakeButton("StageBlockAdd", mix, "+ selected", 320, 16, 120, 26);
  spawnAdd.onClick.Add([&hub]() { hub.StageBlockAdd(); });
  // The add button is also handed to the hub, so it can be reached as an object and not just
  // through its click.
  hub._stageBlockAddBtn = Ref<GameObject>(&spawnAdd.gameObject());
  GameObject& mixView = ScrollList("StageBlockView", mix, 195, 145, 370, 220);
  auto& mixPanel = mix.AddComponent<EditorStageBlockController>();
  // The rows of the mix are 340 wide and the list is 370, so a row fits without being cut at the
  // sides.
  mixPanel._viewPort = Ref<GameObject>(&mixView);
  hub.StageBlockController = Ref<EditorStageBlockController>(&mixPanel);

  GameObject& missions = Panel("MissionPanel", canvas, 1385, 820, 390, 260);
  Label(missions, "Missions", 10, 14, 200, 16);
  MakeButton("MissionAdd", missions, "+ selected", 320, 14, 120, 24).onClick.Add([&hub]() { hub.ItemAdd(); });
  GameObject& missionView = ScrollList("MissionView", missions, 195, 145, 370, 220);
  auto& missionPanel = missions.AddComponent<EditorMissionListController>();
  missionPanel._viewPort = Ref<GameObject>(&missionView);
  // The mission panel is linked to the hub like the mix panel, which lets ItemAdd on the hub reach
  // it.
  hub.SelectMissionObjectParent = Ref<EditorMissionListController>(&missionPanel);

  // ---- special items (over the block mix while a special spawn cell is chosen) ----
  GameObject& special = Panel("SpecialTilePanel", canvas, 985, 820, 390, 260, Color(0.2f, 0.16f, 0.24f, 1));
  Label(special, "Special cell items", 10, 14, 300, 16);
  GameObject& specialView = ScrollList("SpecialView", special, 195, 145, 370, 220);
  auto& specialPanel = special.AddComponent<EditorSpecialTileItemController>();
  specialPanel._viewPort = Ref<GameObject>(&specialView);
  specialPanel.ToggleMaster = Ref<EditorToggleManager>(&hub);
  hub.SpecialTileItemController = Ref<EditorSpecialTileItemController>(&specialPanel);
  // The hub gets two links to this panel: the controller for its rows and the object itself for
  // showing it.
  hub._SpecialTileShowRect = Ref<GameObject>(&special);
  // It has the same place and size as the block mix and is made later, so it would cover the mix
  // if it were not hidden here.
  special.SetActive(false);

  // ---- rail panel (over the categories while rails are painted) ----
  GameObject& rails = Panel("RailPanel", canvas, 1180, 470, 780, 250, Color(0.14f, 0.2f, 0.2f, 1));
  auto& railPanel = rails.AddComponent<EditorRailItemController>();
  railPanel._activeObj = Ref<GameObject>(&rails);
  railPanel._toggleMaster = Ref<EditorToggleManager>(&hub);
  hub.RailItemController = Ref<EditorRailItemController>(&railPanel);
  Label(rails, "Rails: kind", 10, 16, 200, 16);
  // The mark is created before the toggles, so the rail pictures draw above it. The order mark
  // further down is likewise made before its buttons.
  railPanel._toggleCheckImage = Ref<GameObject>(&CheckMark("RailKindCheck", rails, 50));
  auto& railGroup = rails.AddComponent<engine::ui::ToggleGroup>();
  // The position in this list is just the place in the row; the value is what a toggle carries.
  // Fifteen toggles at a step of 50 end at 40 + 700 + 23 = 763, inside the 780 wide panel.
  const int railKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 47, 48};
  for (size_t i = 0; i < std::size(railKinds); ++i) {
    int k = railKinds[i];
    Toggle& t = MakeToggle("RailKind_" + std::to_string(k), rails, 40 + 50 * i, 60, 46, 46);
    t.SetGroup(&railGroup);
    auto& status = t.gameObject().AddComponent<EditorRailItemStatus>();
    status.TileKind = k;
    status._controller = Ref<EditorRailItemController>(&railPanel);
    GameObject& pic = Centred("Picture", t.gameObject(), 0, 0, 40, 40);
    // Kinds 1 to 12 read the list filled earlier with a shift of one, so kind 12 takes index 11.
    // The two above 40 share the rail cover picture, and 0 gets none: it shows as a red square
    // with an X.
    std::shared_ptr<const Sprite> sprite = k >= 1 && k <= 12 ? editor.railSprites[static_cast<size_t>(k - 1)]
                                           : k > 40          ? sprites.GetMissionImage(EID::RAIL_COVER)
                                                             : nullptr;
    auto& img = AddImage(pic, nullptr, k == 0 ? Color(0.8f, 0.2f, 0.2f, 1) : Color::white());
    img.SetSprite(sprite);
    // Gets one image for every entry of railKinds, in that order, including the eraser.
    railPanel._RailImages.emplace_back(&img);
    if (k == 0) AddText(Centred("Eraser", pic, 0, 0, 40, 40), "X", 20);
    // ChangeToggle receives the toggle itself because the remove toggle below reports to the same
    // method.
    t.onValueChanged.Add([&railPanel, &t](bool on) { railPanel.ChangeToggle(t, on); });
  }
  Label(rails, "Order", 10, 110, 80, 16);
  railPanel._orderCheckImage = Ref<GameObject>(&CheckMark("RailOrderCheck", rails, 40, Color(1, 1, 1, 0.4f)));
  for (int n = 1; n <= 8; ++n) {
    Button& b = MakeButton("RailOrder_" + std::to_string(n), rails, "", 60 + 44 * n, 110, 40, 34);
    // Uses the tint that a rail of this order gets, at full opacity: order 1 is white, order 2
    // yellow. The number on the button is a fixed grey.
    b.gameObject().GetComponent<UiImage>()->SetColor(EditorRail::OrderColor(n));
    AddText(Centred("N", b.gameObject(), 0, 0, 40, 34), std::to_string(n), 16, Color(0.2f, 0.2f, 0.2f, 1));
    railPanel._orderButtons.emplace_back(&b.gameObject());
    // The number is copied, since the loop variable is gone by the time of a click.
    b.onClick.Add([&railPanel, n]() { railPanel.ChangeOrderButton(n); });
  }
  Label(rails, "Power", 10, 160, 80, 16);
  InputField& power = MakeField("RailPower", rails, 120, 160, 60);
  power.SetText("1");
  railPanel._powerInputField = Ref<InputField>(&power);
  // Power and order number share ChangeText and are told apart by the field passed in. Both hold
  // "1" before their listeners are attached, so that value does not arrive as an edit.
  power.onEndEdit.Add([&railPanel, &power](std::string t) { railPanel.ChangeText(power, t); });
  Label(rails, "Order no.", 200, 160, 100, 16);
  InputField& orderField = MakeField("RailOrderField", rails, 320, 160, 60);
  orderField.SetText("1");
  railPanel._orderInputField = Ref<InputField>(&orderField);
  orderField.onEndEdit.Add([&railPanel, &orderField](std::string t) { railPanel.ChangeText(orderField, t); });
  Label(rails, "Remove", 400, 160, 80, 16);
  Toggle& removeToggle = MakeToggle("RailRemove", rails, 490, 160, 30, 30);
  railPanel._removeToggle = Ref<Toggle>(&removeToggle);
  removeToggle.onValueChanged.Add([&railPanel, &removeToggle](bool on) { railPanel.ChangeToggle(removeToggle, on); });
  MakeButton("RailClose", rails, "Close", 700, 16, 100, 28).onClick.Add([&railPanel]() { railPanel.CloseButton(); });
  // Shares its rectangle with the category panel and the tablet panel, and it is drawn over the
  // former. Hiding it here leaves the categories visible at the start.
  rails.SetActive(false);

  // ---- tablet panel ----
  GameObject& tabletPanelObj = Panel("TabletPanel", canvas, 1180, 470, 780, 250, Color(0.22f, 0.18f, 0.12f, 1));
  auto& tabletUI = tabletPanelObj.AddComponent<TabletUI>();
  tabletUI.panel = Ref<GameObject>(&tabletPanelObj);
  tabletUI._toggleMaster = Ref<EditorToggleManager>(&hub);
  hub.TabletController = Ref<TabletUI>(&tabletUI);
  Label(tabletPanelObj, "Tablets: kind", 10, 16, 200, 16);
  for (int k = 0; k < 5; ++k) {
    Button& b = MakeButton("TabletKind_" + std::to_string(k), tabletPanelObj, "", 70 + 110 * k, 90, 100, 100);
    GameObject& pic = Centred("Picture", b.gameObject(), 0, 0, 80, 80);
    AddImage(pic, nullptr).SetSprite(tablets.GetSprite(k));
    // The picture's transform is kept and not the button's, so turning a tablet picture leaves the
    // clickable area as it is. Index k is the tablet kind.
    tabletUI.tabletTransforms.emplace_back(&pic.transform());
    b.onClick.Add([&tabletUI, k]() { tabletUI.SelectObj(k); });
  }
  Label(tabletPanelObj, "Turn", 10, 180, 60, 16);
  // The handler gets the position, not the angle: the button labelled "180" sends 0, "90" sends 1,
  // "270" sends 2 and "0" sends 3. Labels and numbers have to be changed together.
  const char* turns[] = {"180", "90", "270", "0"};
  for (int d = 0; d < 4; ++d)
    MakeButton("TabletRotate_" + std::to_string(d), tabletPanelObj, turns[d], 110 + 70 * d, 180, 60, 30)
        .onClick.Add([&tabletUI, d]() { tabletUI.RotateObj(d); });
  MakeButton("TabletClose", tabletPanelObj, "Close", 700, 16, 100, 28).onClick.Add([&tabletUI]() { tabletUI.CloseUI(); });
  tabletPanelObj.SetActive(false);

  GameObject& cancel = MakeButton("CancelBig", canvas, "Cancel", 1520, 30, 100).gameObject();
  cancel.GetComponent<Button>()->onClick.Add([&hub]() { hub.SelectIDClear(); });
  // Hidden until there is something to cancel; the hub holds the object and its click calls
  // SelectIDClear.
  cancel.SetActive(false);
  hub._cencelButton = Ref<GameObject>(&cancel);
  GameObject& bottom = Panel("ActiveBottom", canvas, 1180, 30, 300, 10, Color(0, 0, 0, 0.2f));
  // The link takes the image that the panel helper put on the object, so the hub can change the
  // bar without searching for it.
  hub._active_bottom = Ref<UiImage>(bottom.GetComponent<UiImage>());
}

// ---- EditorStageSelectScene ----

void BuildEditorStageSelectScene() {
  // Builds the stage chooser: a hundred buttons in ten columns and, beside them, a field with an
  // "Open" button for a number typed by hand. Both ways store the number in an EditorStageButton
  // and start the editor through it. It uses the same window as the editor, so coordinates mean
  // the same in both scenes.
  UseEditorWindow();
  GameObject& cameraObj = CreateObject("Main Camera");
  cameraObj.AddComponent<Camera>();
  GameObject& canvas = CreateUiObject("EditorStageSelectCanvas");
  canvas.AddComponent<Canvas>();
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  scaler.SetReferenceResolution({static_cast<float>(kEditorWindowWidth), static_cast<float>(kEditorWindowHeight)});
  scaler.SetMatchWidthOrHeight(0.5f);
  AddImage(canvas, nullptr, Color(0.1f, 0.1f, 0.13f, 1));
  Label(canvas, "Stage editor: choose a stage", 40, 40, 600, 28);
  // Stages with a file of their own are marked.
  for (int n = 1; n <= 100; ++n) {
    // Counting from 0 puts ten stages in each row. Stage 100 has i = 99, so it sits in column 9 of
    // row 9 at (1160, 750).
    int i = n - 1;
    Button& b = MakeButton("EditorStage_" + std::to_string(n), canvas, std::to_string(n), 80 + 120 * (i % 10),
                           120 + 70 * (i / 10), 100, 56);
    auto& stageButton = b.gameObject().AddComponent<EditorStageButton>();
    stageButton.stageNumber = n;
    // File names have four digits: stage 7 is "0007", stage 42 is "0042" and stage 100 is "0100".
    // Just the presence of the text is tested; its content is not looked at.
    if (Resources::LoadText("MapData/" + std::string(n < 10 ? "000" : n < 100 ? "00" : "0") + std::to_string(n)))
      b.gameObject().GetComponent<UiImage>()->SetColor(Color(0.3f, 0.55f, 0.35f, 1));
    b.onClick.Add([&stageButton]() { stageButton.EditorSceneStart(); });
  }
  Label(canvas, "Stage number", 1280, 120, 200, 20);
  InputField& field = MakeField("EditorStageNumber", canvas, 1330, 160, 120);
  GameObject& openObj = CreateObject("EditorStageOpen");
  auto& open = openObj.AddComponent<EditorStageButton>();
  // Text that is not a whole number gives 0, and the button below then does nothing. The number is
  // taken over when editing ends, so "Open" uses the last finished entry.
  field.onEndEdit.Add([&open](std::string t) { open.stageNumber = ParseIntOrZero(t); });
  MakeButton("EditorStageOpenButton", canvas, "Open", 1460, 160, 100).onClick.Add([&open]() {
    if (open.stageNumber != 0) open.EditorSceneStart();
  });
}

}  // namespace

// Connects scene names to their builders, so nothing is built until a scene is loaded by its name.
// The world-map editor adds itself through its own function.
void RegisterEditorScenes() {
  SceneManager::Register(kEditorScene, BuildEditorScene);
  SceneManager::Register(kEditorStageSelectScene, BuildEditorStageSelectScene);
  RegisterWorldMapEditorScene();
}

bool IsEditorSceneName(const char* name) {
  // Compares the characters, so the name may come from any buffer, but it must not be null.
  return std::strcmp(name, kEditorScene) == 0 || std::strcmp(name, kEditorStageSelectScene) == 0 ||
         std::strcmp(name, kWorldMapEditorScene) == 0;
}

bool StartEditorAutoRun(const std::string& scene, int firstStage, int count) {
  // Another scene leaves every setting untouched, so the caller can tell from the result whether
  // an automatic run was prepared.
  if (scene != kEditorScene) return false;
  // Zero or a negative number means the run starts at stage 1, and the current stage is set to
  // match. A positive number is used for the range and leaves StageNumber alone.
  if (firstStage <= 0) firstStage = StageManager::StageNumber = 1;
  EditorAutoModeControll::_isAutoFull = EditorAutoModeControll::_isAutoMode = true;
  // The range includes both ends: first stage 5 with a count of 3 ends at 5 + 3 - 1 = 7.
  EditorAutoModeControll::runLastStage = firstStage + count - 1;
  // Cleared at the start because EditorAutoRunSucceeded reads it at the end, and a failure left
  // from an earlier run would count against this one.
  EditorAutoModeControll::runFailed = false;
  Log::Info("auto test: stages " + std::to_string(firstStage) + " to " + std::to_string(firstStage + count - 1) + ", " +
            std::to_string(EditorAutoModeControll::TestCount) + " attempts each");
  return true;
}

bool EditorAutoRunSucceeded() {
  const int last = EditorAutoModeControll::runLastStage;
  // A finished run has moved past its last stage, so with last stage 7 the current one has to be
  // at least 8. This is tested first, so a run that stopped early is reported as such even when a
  // stage also failed.
  if (StageManager::StageNumber <= last) {
    Log::Error("auto test: the run ended before stage " + std::to_string(last) + " was done (at stage " +
               std::to_string(StageManager::StageNumber) + ")");
    return false;
  }
  // Reached only after the whole range was passed: the run went on after the failure, and it is
  // reported here as a failed result.
  if (EditorAutoModeControll::runFailed) {
    Log::Error("auto test: done, but a stage could not be played or a report could not be written");
    return false;
  }
  Log::Info("auto test: done, every report written");
  return true;
}
