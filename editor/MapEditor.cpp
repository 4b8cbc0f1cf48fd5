/*
 * Sets up the editor, draws the chosen SubMap and moves between SubMaps and stages. Init fills the
 * lookup tables and blank cells before it loads the stage record, because loading depends on both.
 * Clear drops the pictures and keeps the model, while HardClear empties the model too. Switching
 * SubMaps therefore packs the record, clears the view and redraws it, in that order; switching
 * stages reloads the scene instead.
 */
#include "editor/MapEditor.h"

#include "core/DataContainer.h"
#include "editor/EditImageTile.h"
#include "editor/EditorScenes.h"
#include "editor/EditorSelectPanels.h"
#include "editor/EditorToggleManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "play/StageManager.h"

using engine::Vector2Int;

// The insert succeeds for a new key alone, so a repeated problem is logged once. Keys need to tell
// cases apart, as "rail-kind-13" does.
void MapEditor::LogOnce(const std::string& key, const std::string& text) {
  if (logged_.insert(key).second) engine::Log::Warning(text);
}

// Cells lie row by row, so (3, 2) is at 2 * 27 + 3 = 57. Null means outside the model or before
// Init; the pointer goes stale when Init refills the vector.
EditTile* MapEditor::GetEditTile(Vector2Int m) {
  if (m.x < 0 || m.y < 0 || m.x >= kModelSize || m.y >= kModelSize || tileDictionary_.empty()) return nullptr;
  return &tileDictionary_[static_cast<size_t>(m.y * kModelSize + m.x)];
}

const EditTile* MapEditor::GetEditTile(Vector2Int m) const { return const_cast<MapEditor*>(this)->GetEditTile(m); }

// The map holds just the cells on view, so null is the normal answer for a cell of another SubMap.
EditImageTile* MapEditor::GetImageTile(Vector2Int m) const {
  auto it = tileImageDictionary.find(m);
  return it == tileImageDictionary.end() ? nullptr : it->second.get();
}

std::shared_ptr<const engine::Sprite> MapEditor::GetSpriteOrNull(EEditImage image) const {
  EditSpriteContainer* c = editSpriteContainer.get();
  return c ? c->GetSpriteOrNull(image) : nullptr;
}

EDepth MapEditor::LayerOf(EID id) const {
  DataContainer* data = DataContainer::GetInstance();
  auto p = data ? data->GetObstacleDataOrNULL(id) : nullptr;
  return p ? p->depth : EDepth::NORMAL;
}

void MapEditor::Init() {
  stageInfo = StageInfo();
  if (StageManager* sm = StageManager::GetInstance()) sm->SetEditorMode(true);
  if (EditorUI* ui = editorUI.get()) ui->Init();
  // Has to come before MapSetting: with no cells GetEditTile returns null, and the loaded tiles
  // and objects would be dropped.
  tileDictionary_.assign(static_cast<size_t>(kModelSize * kModelSize), EditTile());
  for (int y = 0; y < kModelSize; ++y)
    for (int x = 0; x < kModelSize; ++x)
      tileDictionary_[static_cast<size_t>(y * kModelSize + x)].Setting({x, y}, ETileKind::VOID, EDirection::DOWN);
  for (auto& t : editImageTiles)
    if (EditImageTile* v = t.get()) v->Init();
  // IsBigKind reads this table during loading, so it too must be filled before MapSetting. TABLET
  // has no fixed size here and is tested for separately.
  bigSizeDictionary = {{EID::BIG_SIDE, {2, 2}}, {EID::BIG_SIDE_COLOR, {2, 2}}, {EID::BIG_SIDE_DIRECTION, {2, 2}},
                       {EID::GEAR, {3, 3}}};
  bigObjDepth = {{EID::BIG_SIDE, EDepth::NORMAL}, {EID::BIG_SIDE_COLOR, EDepth::NORMAL},
                 {EID::BIG_SIDE_DIRECTION, EDepth::NORMAL}, {EID::GEAR, EDepth::FLOOR}, {EID::TABLET, EDepth::TABLET}};
  specialBlocks = {EID::JAM,    EID::BIG_SIDE, EID::BIG_SIDE_COLOR, EID::GOLD,       EID::RELIC_IN_INVISIBLE_BOX,
                   EID::TABLET, EID::CLAM,     EID::GLASS_COLOR,    EID::ACTINIARIA, EID::TURN_BOX};
  MapSetting(false);
  SetUI();
}

// Puts the painting tool and drag state back to their defaults; the model and the view stay as
// they are.
void MapEditor::EditSetting() {
  isTestStart = IsBigMode = IsMouseDown = false;
  hp = 1;
  etcValue = 0;
  depth = EDepth::NORMAL;
  mode = EEditorMode::NONE;
  dropDirection = EDirection::DOWN;
  tileKind = ETileKind::NORMAL;
  preID = EID::NONE;
  SetUI();
}

void MapEditor::SetUI() {
  EditorUI* ui = editorUI.get();
  if (!ui) return;
  ui->SetGravityRotation(dropDirection);
  ui->SetStageNumber(StageManager::StageNumber);
}

void MapEditor::SetPreMap() {
  // preMap counts SubMaps: (1, 2) covers x 9 to 17 and y 18 to 26, and model cell (10, 20) lands
  // on view cell 2 * 9 + 1 = 19.
  const int c = preMap.x, r = preMap.y;
  if (EditorUI* ui = editorUI.get()) ui->ShowSubMap(preMap);
  for (int y = 9 * r; y < 9 * r + 9; ++y) {
    for (int x = 9 * c; x < 9 * c + 9; ++x) {
      EditTile* model = GetEditTile({x, y});
      if (!model) continue;
      EditImageTile* view = editImageTiles[static_cast<size_t>((y - 9 * r) * 9 + (x - 9 * c))].get();
      if (!view) continue;
      view->Setting(model->Matrix(), model->TileKind(), model->DropDirection());
      // Registers the view cell under its model position. The big object pass at the end finds its
      // anchors through this map.
      tileImageDictionary[{x, y}] = engine::Ref<EditImageTile>(view);
      for (const auto& [layer, obj] : model->GetObjectDictionary()) view->ShowObject(layer, obj);
      for (Vector2Int h : barricadesHorizontal)
        if (h == Vector2Int{x, y}) AddBarricadeInPreMap(*view, EDirection::UP);
      for (Vector2Int v : barricadesVertical)
        if (v == Vector2Int{x, y}) AddBarricadeInPreMap(*view, EDirection::LEFT);
      for (const auto& t : tunnelEntrances)
        if (t->Matrix() == Vector2Int{x, y}) AddTunnelOnImageTile(*view, true);
      for (const auto& t : tunnelExits)
        if (t->Matrix() == Vector2Int{x, y}) AddTunnelOnImageTile(*view, false);
      // The cell's rails are gathered first, so drawing walks a local list and not railOnMatrices
      // itself.
      std::vector<RailOnMatrix> rails;
      for (const RailOnMatrix& rail : railOnMatrices)
        if (rail.matrix == Vector2Int{x, y}) rails.push_back(rail);
      for (const RailOnMatrix& rail : rails) AddRailOnTile(*view, rail);
    }
  }
  // Runs after the cell loops so that the shown cells are registered; an anchor in another SubMap
  // has no view cell and is skipped.
  for (const auto& [anchor, info] : bigObjMatrixDictionary)
    if (EditImageTile* view = GetImageTile(anchor)) CreateBigObjOnPreTile(*view, *info);
}

void MapEditor::Clear() {
  for (auto& [m, ref] : tileImageDictionary)
    if (EditImageTile* v = ref.get()) v->Clear();
  tileImageDictionary.clear();
  for (auto& [tile, obj] : bigObjOnTile) engine::Destroy(obj.get());
  bigObjOnTile.clear();
  for (auto& [rail, obj] : railOnMatrixObjs) engine::Destroy(obj.get());
  railOnMatrixObjs.clear();
  for (auto* objs : {&tunnelExitObjs, &tunnelEntranceObjs, &barricadesVerticalObjs, &barricadesHorizontalObjs}) {
    for (auto& [m, obj] : *objs) engine::Destroy(obj.get());
    objs->clear();
  }
}

void MapEditor::HardClear() {
  Clear();
  for (EditTile& t : tileDictionary_) t.Clear();
  bigObjMatrixDictionary.clear();
  barricadesVertical.clear();
  barricadesHorizontal.clear();
  tunnelEntrances.clear();
  tunnelExits.clear();
  railOnMatrices.clear();
  for (auto& [rail, obj] : railOnMatrixObjs) engine::Destroy(obj.get());
  railOnMatrixObjs.clear();
}

// num packs column and row as c * 10 + r: 21 is column 2, row 1, while 30 is refused.
void MapEditor::ChangePreMap(int num) {
  // A SubMap outside the 3 x 3 grid would leave the view on stale cells that painting then copies back.
  int c = num / 10, r = num % 10;
  if (num < 0 || c > 2 || r > 2) {
    engine::Log::Warning("editor: no SubMap " + std::to_string(num) + "; the view stays");
    return;
  }
  ApplyData();
  preMap = {c, r};
  // Must precede SetPreMap, or entries of the old SubMap would stay in tileImageDictionary and
  // point at view cells that now show other positions.
  Clear();
  SetPreMap();
}

bool MapEditor::ChangePreX(std::string_view text) {
  int v = 0;
  if (!ParseStrictInt(text, v) || v < 0 || v > 2) return false;
  ChangePreMap(v * 10 + preMap.y);
  return true;
}

bool MapEditor::ChangePreY(std::string_view text) {
  int v = 0;
  if (!ParseStrictInt(text, v) || v < 0 || v > 2) return false;
  ChangePreMap(preMap.x * 10 + v);
  return true;
}

// `cell` counts SubMaps, so (1, 0) resets x 9 to 17, y 0 to 8 to the blank state Init gives. This
// changes model cells and does not redraw the view.
void MapEditor::ClearMultiMap(Vector2Int cell) {
  for (int y = 9 * cell.y; y < 9 * cell.y + 9; ++y)
    for (int x = 9 * cell.x; x < 9 * cell.x + 9; ++x)
      if (EditTile* t = GetEditTile({x, y})) {
        t->Clear();
        t->Setting({x, y}, ETileKind::VOID, EDirection::DOWN);
      }
}

// StageNumber is static and outlives the scene, so it is changed before the load for the next Init
// to read.
void MapEditor::NextStage() {
  ++StageManager::StageNumber;
  engine::SceneManager::LoadScene(kEditorScene);
}

void MapEditor::PreStage() {
  --StageManager::StageNumber;
  engine::SceneManager::LoadScene(kEditorScene);
}

void MapEditor::ReturnStage() { engine::SceneManager::LoadScene(kEditorScene); }

void MapEditor::GoMapSelectStage() { engine::SceneManager::LoadScene(kEditorStageSelectScene); }

// Undoes the editor mode that Init switched on; the StageManager may already be gone at teardown.
void MapEditor::OnDestroy() {
  if (StageManager* sm = StageManager::GetInstance()) sm->SetEditorMode(false);
}
