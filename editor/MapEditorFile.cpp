// Reading the stage record into the editor and writing it back.
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "blocks/TabletContainer.h"
#include "core/DataContainer.h"
#include "editor/EditImageTile.h"
#include "editor/EditorSelectPanels.h"
#include "editor/EditorToggleManager.h"
#include "editor/MapEditor.h"
#include "engine/io/Log.h"
#include "engine/io/TextUtil.h"
#include "play/StageManager.h"

using engine::Vector2Int;

namespace {
// Packs in 64 bits; a value that does not fit the stored int is clamped and logged instead of wrapping.
int Narrow(int64_t v, const char* what) {
  constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // A count of 300000 packs to over 3000000000, beyond the int maximum of 2147483647, and is
  // stored as that maximum; wrapped, it would read back negative.
  if (v < lo || v > hi) {
    engine::Log::Warning(std::string("editor: ") + what + " " + std::to_string(v) + " does not fit a stage file; clamped");
    return static_cast<int>(v < lo ? lo : hi);
  }
  return static_cast<int>(v);
}

// Count 25, id 12 and colour 3 give 250123. MapSetting splits it again by 10000 and 10, which
// works while the colour is below 10 and the id below 1000.
int PackCode(int64_t count, EID id, EColor color, const char* what) {
  return Narrow(count * 10000 + static_cast<int64_t>(id) * 10 + static_cast<int64_t>(color), what);
}

std::string CellName(Vector2Int m) { return "(" + std::to_string(m.x) + ", " + std::to_string(m.y) + ")"; }
}  // namespace

// Replaces the whole model with a stage record, or with the record under key -2 for the base map.
// Panel settings come first, then cells, objects and tunnels, and the view last. The model is
// cleared before the lookup, so a missing record leaves it empty.
void MapEditor::MapSetting(bool isBaseData) {
  HardClear();
  std::vector<Vector2Int> entrances, exits;
  DataContainer* data = DataContainer::GetInstance();
  auto record = data ? data->GetMapDataOrNULL(isBaseData ? -2 : StageManager::StageNumber) : nullptr;
  if (!record) return;
  // The editor edits a copy: a stage without a file of its own shares the one base map record.
  preMapdata = *record;
  // Reading goes through this copy, which SetMapSize and the Apply methods leave alone; preMapdata
  // is the working record they rewrite.
  initMapdata = *record;
  const StageMapData& rec = initMapdata;
  EditorToggleManager* hub = editorToggleManager.get();

  stageInfo.moveCount = rec.moveCount;
  if (hub) hub->SetMoveCount(rec.moveCount);

  std::vector<EColor> colors;
  for (int v : rec.basicBlocks) {
    int weight = v / 10000, r = v % 10000;
    EID id = static_cast<EID>(r / 10);
    EColor color = static_cast<EColor>(r % 10);
    stageInfo.AddBasicBlock(BlockInfo(id, color, 1, 0), static_cast<float>(weight));
    if (hub) hub->SetStageBlock(id, color, 1, weight, 0);
    // Counts distinct colours among the NORMAL blocks, so two entries of one colour add one to the
    // block count.
    if (id == EID::NORMAL && std::find(colors.begin(), colors.end(), color) == colors.end()) colors.push_back(color);
  }
  if (hub) hub->SetBlockCount(static_cast<int>(colors.size()));

  for (int v : rec.missions) {
    if (v == MissionCode::kEmptySlot) continue;
    int count = v / 10000, r = v % 10000;
    EID id = static_cast<EID>(r / 10);
    EColor color = static_cast<EColor>(r % 10);
    stageInfo.AddMissions(MissionKind(id, color, count));
    if (hub) hub->SetMission(id, color, count);
  }

  // mapSize holds columns in the tens and rows in the units: 32 is 3 by 2 SubMaps, or 3 * 2 * 81 =
  // 486 cells.
  const int C = rec.mapSize / 10, R = rec.mapSize % 10;
  const std::vector<int> order = rec.multimapOrder;
  for (size_t k = 0; k < order.size(); ++k)
    if (hub) hub->SetMultiMapSetting(order[k], static_cast<int>(k) + 1);
  if (order.empty()) engine::Log::Warning("editor: stage record without a SubMap order; SubMap (0, 0) is shown");

  const size_t want = static_cast<size_t>(std::max(0, C * R * 81));
  if (rec.tiles.size() < want)
    engine::Log::Warning("editor: stage record has " + std::to_string(rec.tiles.size()) + " cells of " +
                         std::to_string(want) + "; the missing ones read as empty cells");
  for (int y = 0; y < R * 9; ++y)
    for (int x = 0; x < C * 9; ++x) {
      // The record's rows are as wide as its own map, the model's are 27 wide, so positions are
      // converted one by one. With two columns, cell (3, 1) is at 21 in the record and at 30 in
      // the model.
      size_t i = static_cast<size_t>(y * C * 9 + x);
      int t = i < rec.tiles.size() ? rec.tiles[i] : TileCode::Encode(ETileKind::VOID, EDirection::DOWN);
      if (EditTile* cell = GetEditTile({x, y})) {
        // The units digit of a tile code is the kind, the rest the drop direction.
        cell->SetTileKind(static_cast<ETileKind>(t % 10));
        cell->SetDropDirection(static_cast<EDirection>(t / 10));
      }
    }

  const std::vector<int>& shown = preMapdata.multimapOrder;
  // The first SubMap of the order is the one shown; 12 means column 1, row 2.
  preMap = shown.empty() ? Vector2Int{0, 0} : Vector2Int{shown[0] / 10, shown[0] % 10};

  if (rec.object_EtcID.size() != rec.object_XY.size() || rec.object_ColorHp.size() != rec.object_XY.size())
    engine::Log::Warning("editor: the object arrays differ in length (" + std::to_string(rec.object_XY.size()) + ", " +
                         std::to_string(rec.object_EtcID.size()) + ", " + std::to_string(rec.object_ColorHp.size()) +
                         "); objects past the shortest are not read");
  for (size_t i = 0; i < rec.object_XY.size(); ++i) {
    if (i >= rec.object_EtcID.size() || i >= rec.object_ColorHp.size()) continue;
    int xy = rec.object_XY[i], e = rec.object_EtcID[i], c = rec.object_ColorHp[i];
    // A -1 in one of the three arrays ends the list, and entries after it are not read.
    if (xy == -1 || e == -1 || c == -1) break;
    // 1407 is cell (14, 7). In the second array 2015 means id 15 with etc 2; in the third, 601
    // means colour 6 with HP 1.
    Vector2Int cell{xy / 100, xy % 100};
    EID id = static_cast<EID>(e % 1000);
    int etc = e / 1000;
    switch (id) {
      case EID::BARRICADE:
        // etc tells the two kinds of wall apart: BuildRecord writes 0 for horizontal and 1 for
        // vertical ones.
        AddBarricadeData(cell, etc);
        break;
      // The colour part decides the side: BuildRecord writes 1 for an entrance, which divides to
      // 0, and 601 for an exit. Both are held back until the loop ends, because the record may
      // list an exit before its entrance.
      case EID::TUNNEL_ENTRANCE:
        (c / 100 == 0 ? entrances : exits).push_back(cell);
        break;
      case EID::TUNNEL_EXIT:
        exits.push_back(cell);
        break;
      case EID::RAIL: {
        // Values 51037 and 203 give order 5, isRemove true, power 2 and kind 3: the digit above
        // the id is the flag and the digits above that the order.
        RailOnMatrix rail{cell, {c / 100, (e / 1000) % 10 == 1, e / 10000, c % 100}};
        if (rail.property.railKind < 1 || rail.property.railKind > 12)
          LogOnce("rail-kind-" + std::to_string(rail.property.railKind),
                  "editor: rail kind " + std::to_string(rail.property.railKind) + " at " + CellName(cell) +
                      " has no picture; it is kept as it is");
        AddRailInfo(rail);
        break;
      }
      default: {
        EditTile* model = GetEditTile(cell);
        // An object outside the 27 x 27 model is dropped without a message.
        if (!model) break;
        BlockRef obj = MakeBlock(id, static_cast<EColor>(c / 100), c % 100, etc);
        // Big objects go by their anchor into bigObjMatrixDictionary, which BuildRecord writes
        // separately from the layers of the cells.
        if (IsBigKind(id)) {
          if (id == EID::TABLET && !(tabletContainer && tabletContainer->HasKind(obj->HP)))
            LogOnce("tablet-kind-" + std::to_string(obj->HP), "editor: tablet kind " + std::to_string(obj->HP) +
                                                                  " is not in the tablet table; kept without a picture");
          CreateBigObjInData(cell, obj);
        } else if (!model->InputBlock(LayerOf(id), obj)) {
          engine::Log::Warning("editor: " + std::string(EIDName(id)) + " at " + CellName(cell) +
                               " shares a taken layer; the first object stays");
        }
      }
    }
  }
  // Entrances go in before exits, since an exit that finds no entrance is refused.
  for (Vector2Int m : entrances) AddTunnelInfo(m, true);
  for (Vector2Int m : exits)
    if (!AddTunnelInfo(m, false))
      engine::Log::Warning("editor: tunnel exit at " + CellName(m) + " has no entrance; dropped");

  if (data) data->SetFirstMapData(initMapdata);
  // Comes last because it draws from the cells, objects, walls, tunnels and rails read above.
  SetPreMap();
}

void MapEditor::LoadBaseMap() {
  // MapSetting sets just the missions its record names, so the panel's old counts are put to 0
  // first or they would remain beside the base map's.
  if (EditorToggleManager* hub = editorToggleManager.get())
    for (const MissionInfo& m : hub->GetMissions()) hub->SetMission(m.eID, m.eColor, 0);
  MapSetting(true);
}

// Refills stageInfo from the panels or, without them, from the codes already in the record.
void MapEditor::ApplyBasicBlock() {
  stageInfo.ClearBasicBlock();
  EditorToggleManager* hub = editorToggleManager.get();
  if (!hub) {
    for (size_t k = 0; k < preMapdata.basicBlocks.size(); ++k) {
      BasicBlockCode b = BasicBlockCode::Decode(preMapdata.basicBlocks[k]);
      stageInfo.AddBasicBlock(BlockInfo(b.id, b.color, 1, 0), static_cast<float>(b.weight));
    }
  } else {
    for (const StageBlockInfo& s : hub->GetStageBlock_Debug())
      stageInfo.AddBasicBlock(s.blockInfo, static_cast<float>(s._isPersent));
  }
  // Must follow the loops, as the branch without panels still decodes the old codes. It gives the
  // array one slot per block; BuildRecord then writes the codes into those slots.
  preMapdata.basicBlocks.assign(stageInfo.GetBlocks().size(), 0);
}

void MapEditor::ApplyMission() {
  stageInfo.GetMissions().clear();
  if (EditorToggleManager* hub = editorToggleManager.get()) {
    for (const MissionInfo& m : hub->GetMissions()) stageInfo.AddMissions(MissionKind(m.eID, m.eColor, m.MissionCount));
  } else {
    for (int v : preMapdata.missions)
      if (v != MissionCode::kEmptySlot) {
        MissionCode m = MissionCode::Decode(v);
        stageInfo.AddMissions(MissionKind(m.id, m.color, m.count));
      }
  }
  // Sized to match stageInfo for BuildRecord's indexed writes, and done last because the fallback
  // above reads the old codes.
  preMapdata.missions.assign(stageInfo.GetMissions().size(), 0);
}

// Works in place: it refreshes stageInfo and rewrites preMapdata, then returns a copy. The two
// Apply calls must come first, since they size the mission and block arrays filled below.
StageMapData MapEditor::BuildRecord() {
  ApplyBasicBlock();
  ApplyMission();
  StageMapData& rec = preMapdata;
  rec.stageNum = StageManager::StageNumber;
  if (EditorToggleManager* hub = editorToggleManager.get()) rec.moveCount = hub->GetMoveCount();

  // Without this entry the single-map branch below would index an empty order, and the size could
  // disagree with the one SubMap written.
  if (rec.multimapOrder.empty()) {
    engine::Log::Warning("editor: no SubMap is switched on; the stage is written as SubMap (0, 0)");
    rec.multimapOrder = {0};
    rec.mapSize = 11;
    mapSize = {1, 1};
    isMultiMap = false;
  }
  const int C = rec.mapSize / 10, R = rec.mapSize % 10;
  rec.tiles.assign(static_cast<size_t>(std::max(0, C * R * 81)), 0);
  if (isMultiMap) {
    // Covers the full rectangle of the map size, including SubMaps that lie inside it but are not
    // in the order.
    for (int y = 0; y < R * 9; ++y)
      for (int x = 0; x < C * 9; ++x)
        if (const EditTile* t = GetEditTile({x, y}))
          rec.tiles[static_cast<size_t>(y * C * 9 + x)] = TileCode::Encode(t->TileKind(), t->DropDirection());
  } else {
    rec.multimapOrder[0] = 0;
    // The model's SubMap (0, 0), whichever SubMap the view shows.
    for (int i = 0; i < 81 && static_cast<size_t>(i) < rec.tiles.size(); ++i)
      if (const EditTile* t = GetEditTile({i % 9, i / 9}))
        rec.tiles[static_cast<size_t>(i)] = TileCode::Encode(t->TileKind(), t->DropDirection());
  }
  auto& missions = stageInfo.GetMissions();
  for (size_t i = 0; i < missions.size(); ++i)
    rec.missions[i] = PackCode(missions[i].count, missions[i].ID, missions[i].color, "mission count");
  const auto& blocks = stageInfo.GetBlocks();
  // The weight's fraction is cut towards zero, so 12.7 is stored as 12.
  for (size_t k = 0; k < blocks.size(); ++k)
    rec.basicBlocks[k] = PackCode(static_cast<int64_t>(std::trunc(blocks[k].weight)), blocks[k].info.ID,
                                  blocks[k].info.color, "block weight");

  rec.object_XY.clear();
  rec.object_EtcID.clear();
  rec.object_ColorHp.clear();
  // Appends to the three arrays together, which keeps them equally long; MapSetting skips entries
  // that lack a partner in another array.
  auto add = [&](Vector2Int m, int64_t etcId, int64_t colorHp) {
    rec.object_XY.push_back(Narrow(int64_t(m.x) * 100 + m.y, "cell"));
    rec.object_EtcID.push_back(Narrow(etcId, "ETC"));
    rec.object_ColorHp.push_back(Narrow(colorHp, "colour and HP"));
  };
  // HP takes the two lowest digits beside the colour, so it must stay within 0 to 99 to read back
  // unchanged.
  auto addInfo = [&](Vector2Int m, const BlockInfo& b) {
    add(m, int64_t(b.ETC) * 1000 + static_cast<int>(b.ID), int64_t(static_cast<int>(b.color)) * 100 + b.HP);
  };
  for (const EditTile& t : tileDictionary_)
    for (const auto& [layer, obj] : t.GetObjectDictionary()) addInfo(t.Matrix(), *obj);
  for (const auto& [anchor, obj] : bigObjMatrixDictionary) addInfo(anchor, *obj);
  for (Vector2Int m : barricadesHorizontal) add(m, 33, 601);
  for (Vector2Int m : barricadesVertical) add(m, 1033, 601);
  // Walks the exits and writes both ends of a pair; a tunnel without a partner is left out.
  for (const auto& exit : tunnelExits) {
    Tunnel* entrance = exit->OppenentTunnel();
    if (!entrance) continue;
    Vector2Int a = exit->Matrix(), b = entrance->Matrix();
    // etc carries the partner's cell: an entrance at (4, 7) gives 400000 + 7000 + 35 = 407035,
    // hence etc 407.
    add(a, 35 + int64_t(b.x) * 100000 + int64_t(b.y) * 1000, 601);
    add(b, 34 + int64_t(a.x) * 100000 + int64_t(a.y) * 1000, 1);
  }
  // The inverse of the rail case in MapSetting: order 5 with isRemove set becomes 51 * 1000 + 37 =
  // 51037.
  for (const RailOnMatrix& r : railOnMatrices)
    add(r.matrix, 37 + (int64_t(r.property.order) * 10 + (r.property.isRemove ? 1 : 0)) * 1000,
        int64_t(r.property.power) * 100 + r.property.railKind);
  return rec;
}

void MapEditor::ApplyData() {
  // The returned copy is not needed here, because the call has already updated preMapdata.
  BuildRecord();
  if (DataContainer* data = DataContainer::GetInstance()) data->LoadTestMapData(preMapdata);
}

// The size is the smallest grid from (0, 0) that holds the listed SubMaps: {0, 10, 11} gives 22,
// two by two. An empty list gives 11 with an empty order, which BuildRecord then fills in.
void MapEditor::SetMapSize() {
  EditorToggleManager* hub = editorToggleManager.get();
  if (!hub) return;
  std::vector<int> L = hub->GetMultiMap();
  preMapdata.multimapOrder = L;
  int cmax = 0, rmax = 0;
  for (int e : L) {
    cmax = std::max(cmax, e / 10);
    rmax = std::max(rmax, e % 10);
  }
  preMapdata.mapSize = (cmax + 1) * 10 + (rmax + 1);
  mapSize = {cmax + 1, rmax + 1};
  isMultiMap = preMapdata.mapSize != 11;
}

// Rebuilds the record from the model before writing. Having no missions, or an entrance without an
// exit, is logged but does not stop the save.
bool MapEditor::SaveData() {
  ApplyData();
  if (stageInfo.GetMissions().empty()) engine::Log::Error("Mission Count Zero");
  for (const auto& entrance : tunnelEntrances)
    if (!entrance->OppenentTunnel())
      engine::Log::Warning("editor: tunnel entrance at " + CellName(entrance->Matrix()) +
                           " has no exit and is not saved");
  const std::string name = engine::ZeroPad(preMapdata.stageNum, 4) + ".json";
  DataContainer* data = DataContainer::GetInstance();
  // A missing DataContainer counts as a failed save, and the status text and return value report
  // it as such.
  bool ok = data && data->SaveMapData(preMapdata);
  if (ok)
    engine::Log::Info("Saved " + name);
  else
    engine::Log::Error("editor: saving " + name + " failed; the old file is kept");
  if (EditorUI* ui = editorUI.get()) ui->ShowStatus(ok ? "Saved " + name : "Save failed: " + name + " not written", !ok);
  return ok;
}
