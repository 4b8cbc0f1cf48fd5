// Painting modes, rails, big objects, barricades, tunnels and the automatic mission counts of the editor model.
#include <algorithm>
#include <cmath>

#include "blocks/SpriteContainer.h"
#include "blocks/TabletContainer.h"
#include "core/DataContainer.h"
#include "core/DynamicObjectPool.h"
#include "editor/EditImageTile.h"
#include "editor/EditorRail.h"
#include "editor/EditorSelectPanels.h"
#include "editor/EditorToggleManager.h"
#include "editor/MapEditor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Vector2Int;
using engine::Vector3;

// ---- modes ----

void MapEditor::SetObjectMode(EID id, EColor color, int _hp, int etc) {
  // An unset rail selection makes TouchRail return at once, so leaving rail painting needs no
  // separate flag. The green or red footprint belongs to the previous selection and goes with it.
  preRailData.reset();
  if (EditorUI* ui = editorUI.get()) ui->ClearGreenRedTile();
  mode = EEditorMode::OBJECT;
  preID = id;
  preColor = color;
  hp = _hp;
  etcValue = etc;
  blockInfo = BlockInfo(id, color, _hp, etc);
  IsBigMode = IsBigKind(id);
  depth = LayerOf(id);
}

// preID keeps its last value here, possibly a big kind. Clearing IsBigMode is what stops
// TileMouseEnter and TileMouseDown from still acting on it.
void MapEditor::SetGravityMode(EDirection direction) {
  IsBigMode = false;
  mode = EEditorMode::GRAVITY;
  dropDirection = direction;
  SetUI();
}

void MapEditor::ChangeTileKind(ETileKind kind) {
  mode = EEditorMode::TILE;
  IsBigMode = false;
  tileKind = kind;
  SetUI();
}

void MapEditor::SetTileInfo(Vector2Int matrix, const EditTile& tile) {
  if (EditTile* model = GetEditTile(matrix)) model->Clone(tile);
}

// Returns null when the template can't be instantiated or has no EditFieldObject; in the second
// case the new instance is destroyed first, so nothing stays behind under the parent.
GameObject* MapEditor::GetEditFieldObjectOrNull(const BlockInfo& info, GameObject& parent) {
  GameObject* go = engine::Instantiate(editFieldObj, &parent.transform());
  EditFieldObject* f = go ? go->GetComponent<EditFieldObject>() : nullptr;
  if (!f) {
    if (go) engine::Destroy(*go);
    return nullptr;
  }
  SpriteContainer* sprites = spriteContainer.get();
  std::shared_ptr<const engine::Sprite> sprite = sprites ? sprites->GetSpriteOrNull(info.ID, info.color, info.HP) : nullptr;
  // Hit points beyond the kind's pictures show no picture rather than a wrong one.
  if (sprites && sprite) {
    // A row of the wanted colour must hold at least HP pictures: with three pictures, HP 3 fits
    // and HP 4 does not.
    bool fits = false;
    for (const HpColorMatrix& row : sprites->GetCountOfContainer(info.ID))
      if (row.color == info.color && static_cast<int>(row.hp.size()) >= info.HP) fits = true;
    // A kind without any row for this colour keeps the sprite it was given; only a colour that is
    // listed but too short loses it.
    bool anyRowOfColour = false;
    for (const HpColorMatrix& row : sprites->GetCountOfContainer(info.ID)) anyRowOfColour |= row.color == info.color;
    if (anyRowOfColour && !fits) {
      LogOnce("hp-" + std::to_string(static_cast<int>(info.ID)) + "-" + std::to_string(info.HP),
              "editor: " + std::string(EIDName(info.ID)) + " has no picture for HP " + std::to_string(info.HP) +
                  "; it is kept as it is");
      sprite = nullptr;
    }
  }
  f->SetSprite(sprite);
  if (engine::ui::Image* img = f->objectRender.get())
    img->SetColor(info.ID == EID::INVISIBLE_BOX ? engine::Color::yellow() : engine::Color::white());
  return go;
}

// For each tunnel end the picture must go before the data, because RemoveTunnelOnImageTile finds
// the partner through the tunnel lists. If the entrance and its own exit share this cell, the
// first block removes both and the second check finds nothing.
void MapEditor::RemoveAtMatrix(Vector2Int matrix) {
  if (CheckTunnelExist(matrix, true)) {
    RemoveTunnelOnImageTile(matrix, true);
    RemoveTunnelInfo(matrix, true);
  }
  if (CheckTunnelExist(matrix, false)) {
    RemoveTunnelOnImageTile(matrix, false);
    RemoveTunnelInfo(matrix, false);
  }
  // The matching rails are copied first, since RemoveRailInfo erases from railOnMatrices and would
  // invalidate a loop running over it.
  std::vector<RailOnMatrix> rails;
  for (const RailOnMatrix& r : railOnMatrices)
    if (r.matrix == matrix) rails.push_back(r);
  for (const RailOnMatrix& r : rails) {
    RemoveRailObj(r);
    RemoveRailInfo(r);
  }
}

void MapEditor::GravityRenderSetting(bool value) {
  for (auto& [m, ref] : tileImageDictionary)
    if (EditImageTile* v = ref.get()) v->SetGravityTopMode(value);
}

// ---- rails ----

std::pair<EDirection, EDirection> RailKindSides(int k) {
  using D = EDirection;
  // Each pair is entry side, then exit side, stored at kind minus one: kind 5 reads index 4 and
  // gives entry RIGHT, exit DOWN.
  static const std::pair<D, D> table[] = {{D::RIGHT, D::LEFT}, {D::LEFT, D::RIGHT}, {D::DOWN, D::UP},
                                          {D::UP, D::DOWN},    {D::RIGHT, D::DOWN}, {D::DOWN, D::LEFT},
                                          {D::DOWN, D::RIGHT}, {D::LEFT, D::DOWN},  {D::UP, D::RIGHT},
                                          {D::LEFT, D::UP},    {D::RIGHT, D::UP},   {D::UP, D::LEFT}};
  if (k < 1 || k > 12) return {D::NONE, D::NONE};
  return table[k - 1];
}

void MapEditor::SetRailProperty(RailProperty rail) {
  preRailData = rail;
  engine::Log::Info("Order: " + std::to_string(rail.order));
}

// Kind 0 erases all rails of the cell; other kinds toggle. The toggle compares cell and order but
// not kind, so touching a kind 1 rail of order 2 with kind 5 of order 2 removes the old rail, and
// a second touch places the new one.
void MapEditor::TouchRail(EditImageTile& tile) {
  if (!preRailData) return;
  RailProperty r = *preRailData;
  Vector2Int c = tile.Matrix();
  if (r.order == -1) return;
  if (r.railKind == 0) {
    RemoveRailOnTile(tile);
    return;
  }
  // Tested after the eraser, so rails can still be wiped from a cell whose floor layer refuses
  // input.
  if (!tile.IsBlockInputAble(EDepth::FLOOR)) return;
  RailOnMatrix rail{c, r};
  if (CheckRailExist(c, r.order)) {
    RemoveRailInfo(rail);
    RemoveRailObj(rail);
  } else {
    AddRailInfo(rail);
    AddRailOnTile(tile, rail);
  }
}

void MapEditor::AddRailInfo(const RailOnMatrix& rail) {
  for (const RailOnMatrix& r : railOnMatrices)
    if (SameRail(r, rail)) return;
  railOnMatrices.push_back(rail);
}

void MapEditor::AddRailOnTile(EditImageTile& tile, const RailOnMatrix& rail) {
  GameObject* go = engine::Instantiate(editRailObj, &tile.Rect().transform());
  if (!go) return;
  PlaceBySortingOrder(*go, 350);
  // Recorded before the EditorRail lookup, so the removal methods can find and destroy the object
  // even if it has no such component.
  railOnMatrixObjs.emplace_back(rail, engine::Ref<GameObject>(go));
  EditorRail* view = go->GetComponent<EditorRail>();
  if (!view) return;
  int k = rail.property.railKind;
  // Rail kinds count from 1 and sprites from 0. A kind outside the loaded sprites gets a null
  // sprite instead of an out-of-range read.
  view->SetMainSprite(k >= 1 && static_cast<size_t>(k) <= railSprites.size() ? railSprites[static_cast<size_t>(k - 1)]
                                                                              : nullptr);
  go->transform().SetLocalPosition({0, 0, 0});
  view->SetOrderSprite(rail.property.order);
  auto [entry, exit] = RailKindSides(k);
  // Setting takes the exit first, the reverse of the order in which RailKindSides returns the
  // pair: kind 5 becomes Setting(DOWN, RIGHT).
  view->Setting(exit, entry);
}

// An order of -1 matches a rail of any order in the cell.
bool MapEditor::CheckRailExist(Vector2Int cell, int order) const {
  for (const RailOnMatrix& r : railOnMatrices)
    if (r.matrix == cell && (order == -1 || r.property.order == order)) return true;
  return false;
}

// Cell and order identify a rail here; the kind is ignored, as in RemoveRailObj. Both return right
// after erasing because the iterator is no longer valid.
void MapEditor::RemoveRailInfo(const RailOnMatrix& rail) {
  for (auto it = railOnMatrices.begin(); it != railOnMatrices.end(); ++it)
    if (it->matrix == rail.matrix && it->property.order == rail.property.order) {
      railOnMatrices.erase(it);
      return;
    }
}

void MapEditor::RemoveRailObj(const RailOnMatrix& rail) {
  for (auto it = railOnMatrixObjs.begin(); it != railOnMatrixObjs.end(); ++it)
    if (it->first.matrix == rail.matrix && it->first.property.order == rail.property.order) {
      engine::Destroy(it->second.get());
      railOnMatrixObjs.erase(it);
      return;
    }
}

// Clears the cell for all orders at once. Data and pictures live in two separate lists, so both
// have to be purged to stay in step.
void MapEditor::RemoveRailOnTile(EditImageTile& tile) {
  Vector2Int c = tile.Matrix();
  railOnMatrices.erase(std::remove_if(railOnMatrices.begin(), railOnMatrices.end(),
                                      [&](const RailOnMatrix& r) { return r.matrix == c; }),
                       railOnMatrices.end());
  for (auto it = railOnMatrixObjs.begin(); it != railOnMatrixObjs.end();) {
    if (it->first.matrix == c) {
      engine::Destroy(it->second.get());
      it = railOnMatrixObjs.erase(it);
    } else {
      ++it;
    }
  }
}

void MapEditor::ChangeRailOrder(int order) {
  for (auto& [rail, obj] : railOnMatrixObjs) {
    EditorRail* view = obj ? obj->GetComponent<EditorRail>() : nullptr;
    if (!view) continue;
    // Rails of the chosen order are fully opaque and the others half transparent; the data is
    // untouched.
    view->alpha = rail.property.order == order ? 1.0f : 0.5f;
    view->SetOrderSprite(rail.property.order);
  }
}

// ---- big objects and tablets ----

void MapEditor::PlaceOverCells(GameObject& picture, EditImageTile& tile, engine::Vector2 offset, int order) {
  // Without the layer, the picture keeps its present parent and the offset alone is its position.
  engine::Vector3 at{offset.x, offset.y, 0};
  if (GameObject* layer = overCellLayer.get()) {
    picture.transform().SetParent(&layer->transform(), false);
    engine::Vector3 cell = tile.transform().localPosition();
    // In the layer the position is the cell's own plus the offset: a cell at (80, -80) with offset
    // (40, -40) gives (120, -120). This lines up only if the layer shares the coordinate space of
    // the tile's parent.
    at = {cell.x + offset.x, cell.y + offset.y, 0};
  }
  PlaceBySortingOrder(picture, order);
  picture.transform().SetLocalPosition(at);
}

// Lists the covered cells row by row, with the anchor as the corner of smallest x and y. For
// tablets _hp selects the kind and etc the orientation. An unknown kind yields an empty list,
// which callers must treat as not placeable.
std::vector<Vector2Int> MapEditor::Footprint(Vector2Int anchor, EID id, int _hp, int etc) const {
  Vector2Int size{0, 0};
  if (id == EID::TABLET) {
    TabletContainer* tc = tabletContainer.get();
    if (!tc || !tc->HasKind(_hp)) return {};
    size = tc->GetSize(_hp);
    // These two orientations lie on their side: a 2 by 3 tablet anchored at (4, 5) then covers x 4
    // to 6 and y 5 to 6.
    if (etc == 1 || etc == 2) std::swap(size.x, size.y);
  } else {
    auto it = bigSizeDictionary.find(id);
    if (it == bigSizeDictionary.end()) return {};
    size = it->second;
  }
  std::vector<Vector2Int> cells;
  for (int j = 0; j < size.y; ++j)
    for (int i = 0; i < size.x; ++i) cells.push_back({anchor.x + i, anchor.y + j});
  return cells;
}

// Previews the footprint without changing the model; TileMouseDown repeats the same CheckBigAble
// test before it places anything.
void MapEditor::TileMouseEnter(EditImageTile& tile) {
  if (!IsBigKind(preID) || !IsBigMode) return;
  std::vector<GameObject*> cells;
  for (Vector2Int m : Footprint(tile.Matrix(), preID, hp, etcValue)) {
    EditImageTile* v = GetImageTile(m);
    if (!v) return;  // leaves the shown SubMap: the old preview stays
    cells.push_back(&v->gameObject());
  }
  if (cells.empty()) return;
  bool able = CheckBigAble(tile, preID);
  if (EditorUI* ui = editorUI.get()) ui->ShowGreenRedTile(cells, able);
}

// The footprint comes from the current hp and etcValue, so id is expected to be the current
// selection. A place is free if its cells exist in the model, are shown, hold no block on the
// object's layer and touch no big object there.
bool MapEditor::CheckBigAble(EditImageTile& tile, EID id) {
  if (!IsBigKind(id)) return false;
  // Testing count first keeps operator[] from inserting a default entry for an unlisted kind.
  EDepth L = bigObjDepth.count(id) ? bigObjDepth[id] : EDepth::NORMAL;
  std::vector<Vector2Int> cells = Footprint(tile.Matrix(), id, hp, etcValue);
  if (cells.empty()) return false;  // a tablet kind outside the table has no footprint
  for (Vector2Int m : cells) {
    const EditTile* model = GetEditTile(m);
    if (!model || !GetImageTile(m) || model->IsExistBlock(L)) return false;
  }
  // Big objects are stored under their anchor in their own dictionary, so the cell check above
  // can't be relied on to notice them.
  return !IsBigObject(cells, L);
}

// Rebuilds each stored object's footprint from its own HP and ETC, not from the current selection,
// and looks for a common cell. Objects on other layers are skipped, so different layers may
// overlap.
bool MapEditor::IsBigObject(const std::vector<Vector2Int>& cells, EDepth d) const {
  for (const auto& [anchor, info] : bigObjMatrixDictionary) {
    auto it = bigObjDepth.find(info->ID);
    if (it == bigObjDepth.end() || it->second != d) continue;
    for (Vector2Int m : Footprint(anchor, info->ID, info->HP, info->ETC))
      if (std::find(cells.begin(), cells.end(), m) != cells.end()) return true;
  }
  return false;
}

bool MapEditor::IsBigObject(Vector2Int cell, EDepth d) const {
  for (const auto& [anchor, info] : bigObjMatrixDictionary) {
    if (LayerOf(info->ID) != d) continue;
    for (Vector2Int m : Footprint(anchor, info->ID, info->HP, info->ETC))
      if (m == cell) return true;
  }
  return false;
}

// A click places the selected object where it fits; otherwise it removes a shown big object that
// overlaps the wanted footprint.
void MapEditor::TileMouseDown(EditImageTile& tile) {
  if (!IsBigKind(preID) || !IsBigMode) return;
  if (CheckBigAble(tile, preID)) {
    BlockRef info = MakeBlock(preID, preColor, hp, etcValue);
    // The data goes first because it can refuse a taken anchor, and then no picture may be made.
    if (CreateBigObjInData(tile.Matrix(), info)) CreateBigObjOnPreTile(tile, *info);
    return;
  }
  if (EditorUI* ui = editorUI.get()) ui->ClearGreenRedTile();
  std::vector<Vector2Int> mine = Footprint(tile.Matrix(), preID, hp, etcValue);
  std::optional<Vector2Int> last;
  for (const auto& [anchor, info] : bigObjMatrixDictionary) {
    if (!GetImageTile(anchor)) continue;
    std::vector<Vector2Int> theirs = Footprint(anchor, info->ID, info->HP, info->ETC);
    // Footprints are full rectangles, so a shared column and a shared row together mean a shared
    // cell. A 2 by 2 object at (2, 2) and another at (3, 3) share x 3 and y 3, hence cell (3, 3).
    bool cols = false, rows = false;
    for (Vector2Int a : mine)
      for (Vector2Int b : theirs) {
        cols |= a.x == b.x;
        rows |= a.y == b.y;
      }
    // If several objects overlap, the last one in dictionary order is the one removed.
    if (cols && rows) last = anchor;
  }
  if (!last) return;
  // The picture is found through its tile's cell, which equals the anchor. The loop stops after
  // the erase because the iterator is then invalid.
  for (auto it = bigObjOnTile.begin(); it != bigObjOnTile.end(); ++it)
    if (it->first && it->first->Matrix() == *last) {
      engine::Destroy(it->second.get());
      bigObjOnTile.erase(it);
      break;
    }
  bigObjMatrixDictionary.erase(*last);
}

// Guards the anchor key only; overlaps between different anchors are CheckBigAble's task. A false
// return tells the caller to draw nothing.
bool MapEditor::CreateBigObjInData(Vector2Int matrix, BlockRef info) {
  if (bigObjMatrixDictionary.contains(matrix)) {
    engine::Log::Warning("editor: a second big object (" + std::string(EIDName(info->ID)) + ") at (" +
                         std::to_string(matrix.x) + ", " + std::to_string(matrix.y) + "); the first one stays");
    return false;
  }
  bigObjMatrixDictionary.emplace(matrix, std::move(info));
  return true;
}

void MapEditor::CreateBigObjOnPreTile(EditImageTile& tile, const BlockInfo& info) {
  std::string templ;
  switch (info.ID) {
    case EID::BIG_SIDE: templ = bigSideObject; break;
    case EID::BIG_SIDE_COLOR: templ = bigSideColorObject; break;
    case EID::BIG_SIDE_DIRECTION: templ = bigSideDirectionObject; break;
    case EID::GEAR: templ = gearObject; break;
    case EID::TABLET:
      if (info.HP >= 0 && info.HP <= 4) templ = tabletObjects[static_cast<size_t>(info.HP)];
      break;
    default: break;
  }
  // Kinds without a template, and tablet kinds outside 0 to 4, get no picture, while their entry
  // in the data stays.
  if (templ.empty()) return;
  GameObject* go = engine::Instantiate(templ, &tile.Rect().transform());
  if (!go) return;
  const int order = 100 + static_cast<int>(bigObjDepth.count(info.ID) ? bigObjDepth[info.ID] : EDepth::NORMAL);
  // The offset runs from the centre of the anchor cell to the centre of the object, 40 units being
  // half a cell. This default is what the tablet formula below gives for 2 by 2 cells, and the
  // gear's (80, -80) is its value for 3 by 3.
  engine::Vector2 offset{40, -40};
  if (info.ID == EID::BIG_SIDE_COLOR) {
    auto* img = go->GetComponent<engine::ui::Image>();
    engine::Color tint{};
    bool set = true;
    switch (info.color) {
      case EColor::RED: tint = engine::Color::red(); break;
      case EColor::YELLOW: tint = engine::Color::yellow(); break;
      case EColor::GREEN: tint = engine::Color::green(); break;
      case EColor::BLUE: tint = engine::Color::blue(); break;
      case EColor::PURPLE: tint = engine::Color(223 / 255.0f, 0, 1, 1); break;
      // Other colours leave the template's own tint in place.
      default: set = false;
    }
    if (img && set) img->SetColor(tint);
  } else if (info.ID == EID::GEAR) {
    offset = {80, -80};
  } else if (info.ID == EID::TABLET) {
    std::vector<Vector2Int> cells = Footprint(tile.Matrix(), info.ID, info.HP, info.ETC);
    Vector2Int size{0, 0};
    for (Vector2Int m : cells) {
      // The size is recovered from the footprint, which already has the orientation swap applied,
      // so the offset fits the turned tablet.
      size.x = std::max(size.x, m.x - tile.Matrix().x + 1);
      size.y = std::max(size.y, m.y - tile.Matrix().y + 1);
    }
    // A tablet 3 wide and 2 high gives (80, -40); a single cell would give (0, 0).
    offset = {-40.0f + 40.0f * size.x, 40.0f - 40.0f * size.y};
    float angle = TabletUI::OrientationAngle(info.ETC);
    // NaN means there is no angle to apply, and the template keeps its rotation.
    if (!std::isnan(angle)) go->transform().SetLocalEulerAngles({0, 0, angle});
  }
  PlaceOverCells(*go, tile, offset, order);
  // The tile is stored beside the picture because its cell is the key that leads back to
  // bigObjMatrixDictionary.
  bigObjOnTile.emplace_back(engine::Ref<EditImageTile>(&tile), engine::Ref<GameObject>(go));
}

void MapEditor::SetTabletTop(bool) {
  for (auto& [tile, obj] : bigObjOnTile) {
    if (!tile || !obj) continue;
    auto it = bigObjMatrixDictionary.find(tile->Matrix());
    if (it != bigObjMatrixDictionary.end() && it->second->ID == EID::TABLET) PlaceBySortingOrder(*obj, 99);
  }
}

// ---- barricades ----

namespace {
// One edge of the grid, named so that the two cells beside it agree. A horizontal entry is the
// upper edge of its cell and a vertical entry the left edge, so RIGHT of (2, 3) and LEFT of (3, 3)
// are both vertical (3, 3).
struct Side {
  bool horizontal;
  Vector2Int entry;
};
Side SideOf(Vector2Int c, EDirection d) {
  switch (d) {
    case EDirection::UP: return {true, c};
    case EDirection::LEFT: return {false, c};
    case EDirection::RIGHT: return {false, {c.x + 1, c.y}};
    // Covers DOWN, but also values that are no side at all, so test with IsSide where such values
    // can occur.
    default: return {true, {c.x, c.y + 1}};
  }
}
bool IsSide(EDirection d) { return static_cast<int>(d) >= 0 && static_cast<int>(d) <= 3; }
}  // namespace

void MapEditor::PlaceBarricadePicture(EditImageTile& tile, Vector2Int entry, bool horizontal, engine::Vector2 pos) {
  GameObject* go = engine::Instantiate(barricadeObject, &tile.Rect().transform());
  if (!go) return;
  PlaceOverCells(*go, tile, pos, 800);
  // The template stands upright, so a horizontal edge needs a quarter turn.
  if (horizontal) go->transform().SetLocalEulerAngles({0, 0, 90});
  (horizontal ? barricadesHorizontalObjs : barricadesVerticalObjs)[entry] = engine::Ref<GameObject>(go);
}

// True if the selected edge carries no barricade yet. The toggle manager's SelectColor doubles as
// the direction here; barricadeDirection serves only when there is no manager.
bool MapEditor::CheckBarricadeAble(EditImageTile& tile) const {
  EditorToggleManager* hub = editorToggleManager.get();
  EDirection d = hub ? static_cast<EDirection>(static_cast<int>(hub->SelectColor)) : barricadeDirection;
  Side s = SideOf(tile.Matrix(), d);
  const auto& list = s.horizontal ? barricadesHorizontal : barricadesVertical;
  return std::find(list.begin(), list.end(), s.entry) == list.end();
}

// Toggles the barricade on one edge, in data and picture alike. NONE asks for the currently
// selected direction.
void MapEditor::BarricadeActiveImage(EditImageTile& tile, EDirection direction) {
  if (direction == EDirection::NONE) {
    EditorToggleManager* hub = editorToggleManager.get();
    direction = hub ? static_cast<EDirection>(static_cast<int>(hub->SelectColor)) : barricadeDirection;
  }
  if (!IsSide(direction)) return;
  Side s = SideOf(tile.Matrix(), direction);
  auto& list = s.horizontal ? barricadesHorizontal : barricadesVertical;
  auto& objs = s.horizontal ? barricadesHorizontalObjs : barricadesVerticalObjs;
  auto it = std::find(list.begin(), list.end(), s.entry);
  if (it == list.end()) {
    // Indexed by the direction's number, so the entries must keep the enum's order; the IsSide
    // test above keeps the index within 0 to 3.
    static const engine::Vector2 pos[] = {{0, 40}, {-40, 0}, {40, 0}, {0, -40}};
    list.push_back(s.entry);
    PlaceBarricadePicture(tile, s.entry, s.horizontal, pos[static_cast<int>(direction)]);
  } else {
    // AddBarricadeData can enter an edge without a picture, so a missing picture must not prevent
    // the data from being erased.
    auto o = objs.find(s.entry);
    if (o != objs.end()) {
      engine::Destroy(o->second.get());
      objs.erase(o);
    }
    list.erase(it);
  }
}

// Expects matrix to be an edge entry already, in the form SideOf produces, and ignores duplicates.
// No picture is made here.
void MapEditor::AddBarricadeData(Vector2Int matrix, int etc) {
  auto& list = etc == 0 ? barricadesHorizontal : barricadesVertical;
  if (std::find(list.begin(), list.end(), matrix) == list.end()) list.push_back(matrix);
}

// Draws only and leaves the barricade lists alone, the counterpart of AddBarricadeData. The keys
// must match SideOf, or BarricadeActiveImage could not find the picture to remove it.
void MapEditor::AddBarricadeInPreMap(EditImageTile& tile, EDirection direction) {
  Vector2Int c = tile.Matrix();
  switch (direction) {
    case EDirection::UP: PlaceBarricadePicture(tile, c, true, {0, 45}); break;
    case EDirection::LEFT: PlaceBarricadePicture(tile, c, false, {-40, 0}); break;
    case EDirection::RIGHT: PlaceBarricadePicture(tile, {c.x + 1, c.y}, false, {40, 0}); break;
    case EDirection::DOWN: PlaceBarricadePicture(tile, {c.x, c.y + 1}, true, {0, -45}); break;
    default: break;
  }
}

// ---- tunnels ----

bool MapEditor::CheckTunnelExist(Vector2Int matrix, bool isEntrance) const {
  for (const auto& t : isEntrance ? tunnelEntrances : tunnelExits)
    if (t->Matrix() == matrix) return true;
  return false;
}

// Removing either end of a pair also removes its partner. When adding, the data decides first,
// since an exit may be refused and must then leave no picture.
void MapEditor::TouchTunnel(EditImageTile& tile, bool isEntrance) {
  Vector2Int m = tile.Matrix();
  if (CheckTunnelExist(m, isEntrance)) {
    RemoveTunnelOnImageTile(m, isEntrance);
    RemoveTunnelInfo(m, isEntrance);
  } else if (AddTunnelInfo(m, isEntrance)) {
    AddTunnelOnImageTile(tile, isEntrance);
  }
}

bool MapEditor::AddTunnelInfo(Vector2Int matrix, bool isEntrance) {
  auto t = std::make_unique<Tunnel>();
  t->SetMatrix(matrix);
  if (isEntrance) {
    tunnelEntrances.push_back(std::move(t));
    return true;
  }
  // An exit needs an entrance still waiting for one: with two entrances and one exit another exit
  // is accepted, with two of each it is refused.
  if (tunnelExits.size() >= tunnelEntrances.size()) return false;
  for (auto& e : tunnelEntrances)
    if (!e->OppenentTunnel()) {
      // The partners hold plain pointers to each other while the lists own them. Moving a
      // unique_ptr inside its vector doesn't move the tunnel, but deleting one end alone would
      // leave the other pointing at freed memory.
      t->SetOppenentTunnel(e.get());
      e->SetOppenentTunnel(t.get());
      break;
    }
  tunnelExits.push_back(std::move(t));
  SetTunnelCountText();
  return true;
}

void MapEditor::AddTunnelOnImageTile(EditImageTile& tile, bool isEntrance) {
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  const char* name = isEntrance ? "EditorTunnelEntrance" : "EditorTunnelExit";
  GameObject* go = pool ? pool->GetObjectForType(name, false) : nullptr;
  if (!go) return;
  go->transform().SetParent(&tile.Rect().transform(), false);
  go->SetActive(true);
  PlaceBySortingOrder(*go, 850);
  // A pooled object can still carry values from earlier use, so scale and position are set afresh.
  go->transform().SetLocalScale({1, 1, 1});
  // Entrance and exit are shifted 15 units down and up, which keeps them apart when both are in
  // one cell.
  go->transform().SetLocalPosition({0, isEntrance ? -15.0f : 15.0f, 0});
  (isEntrance ? tunnelEntranceObjs : tunnelExitObjs)[tile.Matrix()] = engine::Ref<GameObject>(go);
  // AddTunnelInfo could not number this picture, as it was not registered then.
  SetTunnelCountText();
}

// Takes away the pictures of both ends and must run while the tunnel data still exists, because
// the partner's cell is read from it.
void MapEditor::RemoveTunnelOnImageTile(Vector2Int matrix, bool isEntrance) {
  DynamicObjectPool* pool = DynamicObjectPool::GetInstance();
  auto& mine = isEntrance ? tunnelEntranceObjs : tunnelExitObjs;
  auto& other = isEntrance ? tunnelExitObjs : tunnelEntranceObjs;
  auto it = mine.find(matrix);
  if (it != mine.end() && it->second) {
    if (pool) pool->PoolObject(*it->second, false);
    else engine::Destroy(it->second.get());
  }
  Tunnel* partner = nullptr;
  for (const auto& t : isEntrance ? tunnelEntrances : tunnelExits)
    if (t->Matrix() == matrix && t->OppenentTunnel()) partner = t->OppenentTunnel();
  if (partner) {
    auto o = other.find(partner->Matrix());
    if (o != other.end()) {
      if (o->second) {
        if (pool) pool->PoolObject(*o->second, false);
        else engine::Destroy(o->second.get());
      }
      other.erase(o);
    }
    SetTunnelCountText();
  }
  mine.erase(matrix);
  SetTunnelCountText();
}

void MapEditor::RemoveTunnelInfo(Vector2Int matrix, bool isEntrance) {
  auto& mine = isEntrance ? tunnelEntrances : tunnelExits;
  auto& other = isEntrance ? tunnelExits : tunnelEntrances;
  for (auto it = mine.begin(); it != mine.end(); ++it) {
    if ((*it)->Matrix() != matrix) continue;
    Tunnel* partner = (*it)->OppenentTunnel();
    // Ownership moves to a local, so this tunnel lives until the method returns. The partner
    // pointer is merely compared below; erasing its entry destroys the partner.
    std::unique_ptr<Tunnel> removed = std::move(*it);
    mine.erase(it);
    if (partner) {
      for (auto o = other.begin(); o != other.end(); ++o)
        if (o->get() == partner) {
          other.erase(o);
          break;
        }
    }
    // Erasing shifts the later indexes, so the remaining pictures need new numbers.
    SetTunnelCountText();
    return;
  }
}

// The number is the tunnel's zero-based place in its list. An exit joins the first entrance
// without a partner and pairs leave both lists together, so the two ends of a pair get the same
// number.
void MapEditor::SetTunnelCountText() {
  auto number = [](const std::vector<std::unique_ptr<Tunnel>>& list,
                   std::map<Vector2Int, engine::Ref<GameObject>>& objs) {
    for (auto& [m, obj] : objs) {
      EditorTunnelCount* count = obj ? obj->GetComponent<EditorTunnelCount>() : nullptr;
      if (!count) continue;
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->Matrix() == m) {
          count->SetCount(static_cast<int>(i));
          break;
        }
    }
  };
  number(tunnelEntrances, tunnelEntranceObjs);
  number(tunnelExits, tunnelExitObjs);
}

// ---- missions ----

int MapEditor::GetCountMissionObj(EID id) const {
  int n = 0;
  for (const EditTile& t : tileDictionary_)
    for (const auto& [layer, obj] : t.GetObjectDictionary())
      if (obj->ID == id) ++n;
  // Big objects are kept by anchor, so each counts once however many cells it covers.
  for (const auto& [anchor, obj] : bigObjMatrixDictionary)
    if (obj->ID == id) ++n;
  return n;
}

int MapEditor::GetTileKindCount(ETileKind kind) const {
  int n = 0;
  // mapSize counts SubMaps of 9 by 9 cells: a size of (2, 1) scans 18 by 9. Cells without a model
  // are skipped.
  for (int y = 0; y < 9 * mapSize.y; ++y)
    for (int x = 0; x < 9 * mapSize.x; ++x)
      if (const EditTile* t = GetEditTile({x, y}); t && t->TileKind() == kind) ++n;
  return n;
}

bool MapEditor::IsSpecialBlock(EID id) const {
  return std::find(specialBlocks.begin(), specialBlocks.end(), id) != specialBlocks.end();
}

void MapEditor::ModifySpecialMission() {
  EditorToggleManager* hub = editorToggleManager.get();
  if (!hub) return;
  for (EID kind : specialBlocks) {
    int n = 0;
    switch (kind) {
      case EID::JAM: {
        int J = GetCountMissionObj(EID::JAM);
        // Jam left on ladders or outside the SubMaps must never make the count negative.
        n = J == 0 ? 0
                   : std::max(0, GetTileKindCount(ETileKind::NORMAL) + GetTileKindCount(ETileKind::START) +
                                     GetTileKindCount(ETileKind::END) - J);
        break;
      }
      // Each of these objects adds five to the target.
      case EID::BIG_SIDE_COLOR: n = 5 * GetCountMissionObj(kind); break;
      case EID::ACTINIARIA:
        // This continues the outer loop and skips SetMission, so a count already set for this kind
        // survives while at least one is on the map; with none left it is reset to 0.
        if (GetCountMissionObj(kind) > 0) continue;
        n = 0;
        break;
      default: n = GetCountMissionObj(kind);
    }
    hub->SetMission(kind, EColor::NONE, n);
  }
}
