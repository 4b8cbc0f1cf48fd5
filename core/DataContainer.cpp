/*
 * Serves the content tables and gives the base map to stages without a valid map of their own.
 * InitData must run first: it loads the base map, the current stage, the block properties and the
 * tutorial index, then turns on reading by demand. After that GetMapDataOrNULL reaches the files
 * through LoadStageMap and LoadCheckedMap, with results kept in _mapData and ownMap_. MissionTable
 * takes the same path, so asking for a mission can read a file. The const lookups fill unlocked
 * caches, so they belong on one thread.
 */
#include "core/DataContainer.h"

#include <cstdint>
#include <map>
#include <set>

#include "core/ObstacleData.h"
#include "core/ResourceLoader.h"
#include "engine/io/Log.h"
#include "engine/io/TextUtil.h"
#include "play/StageManager.h"

namespace {
constexpr const char* kBaseMap = "MapData/Base_Mapdata";

// Stage 7 becomes "MapData/0007".
std::string StageResource(int stageNum) { return "MapData/" + engine::ZeroPad(stageNum, 4); }
}  // namespace

// Three outcomes: a map with an empty fault; null with a reason when the file is unreadable or
// fails the check; null with the fault untouched when there is no file. Callers therefore pass in
// an empty string.
DataContainer::MapPtr DataContainer::LoadCheckedMap(const std::string& resource, std::string* fault) const {
  auto text = engine::Resources::LoadSharedText(resource);
  if (!text) return nullptr;  // no file: quietly the base map
  // Every stage load asks for its maps again: the answer for a file as it was is kept (faults included, they are
  // reported by the caller); a read that logged something is made again every time.
  struct Kept {
    uint64_t version;
    MapPtr map;
    std::string fault;
  };
  // Static, so it outlives a container and its Clear. An entry whose version differs from the
  // current text is parsed again and overwritten.
  static std::map<std::string, Kept, std::less<>> kept;
  if (auto it = kept.find(resource); it != kept.end() && it->second.version == text->version) {
    *fault = it->second.fault;
    return it->second.map;
  }
  // Has to exist before the parse and the check, or their log lines would be missed when deciding
  // below whether to keep the result.
  engine::Log::Capture capture;
  MapPtr result;
  std::string why;
  auto map = engine::ParseRecord<StageMapData>(*text->text, resource);
  if (!map) {
    why = "unreadable";
  } else if (auto reason = CheckStageMapData(*map)) {
    why = *reason;
  } else {
    result = std::make_shared<const StageMapData>(std::move(*map));
  }
  if (capture.lines().empty()) kept.insert_or_assign(resource, Kept{text->version, result, why});
  *fault = why;
  return result;
}

void DataContainer::InitData() {
  std::string fault;
  // The base map comes first because LoadStageMap stores this pointer as the fallback; a stage
  // without a valid file read before it would be cached as null.
  _baseMapdata = LoadCheckedMap(kBaseMap, &fault);
  if (!_baseMapdata)
    engine::Log::Error(std::string(kBaseMap) + ": " + (fault.empty() ? "missing" : fault) +
                       "; stages without a map of their own have none");
  // The test map starts as a record of its own, equal to the base map.
  _editMapdata = _baseMapdata ? std::make_shared<const StageMapData>(*_baseMapdata) : nullptr;

  LoadObstacleData();
  if (StageManager::StageNumber >= 1 && StageManager::StageNumber <= StageManager::TotalStage)
    LoadStageMap(StageManager::StageNumber);

  if (auto index = ResourceLoader<TutoDataList>::LoadShared("PracticeTutorialData")) {
    for (const TutoData& row : index->tutoDatas) _tutoData.emplace(row.stage, row);  // first row of a stage wins
  }
  triedTutorials_.clear();

  // The other stage files, and the tutorials' chapters, are read when a stage is first looked up: parsing 1,100
  // stage files here was most of the start-up, and every stage scene loads the container anew. What a lookup
  // answers is the same.
  stagesOnDemand_ = true;
  missionID.owner_ = this;
  // The last entry has no stage behind it: with a TotalStage of 1100 there are 1101 entries, and
  // index 1100 asks for stage 1101, which FirstMission answers with -1.
  missionID.size_ = static_cast<size_t>(StageManager::TotalStage) + 1;
}

void DataContainer::LoadStageMap(int stageNum) const {
  if (_mapData.count(stageNum)) return;  // a number already cached is not read again
  const std::string resource = StageResource(stageNum);
  std::string fault;
  MapPtr map = LoadCheckedMap(resource, &fault);
  if (stageNum >= 0) {
    // Grows on demand, with unread stages marked false: stage 5 on an empty vector makes six
    // entries.
    if (ownMap_.size() <= static_cast<size_t>(stageNum)) ownMap_.resize(static_cast<size_t>(stageNum) + 1, false);
    // Noted before the fallback is stored, since _mapData alone does not show whether a map is the
    // stage's own.
    ownMap_[static_cast<size_t>(stageNum)] = map != nullptr;
  }
  // A missing file leaves the fault empty and so gives no warning; only a faulty one is reported.
  if (!fault.empty())
    engine::Log::Warning(resource + ": " + fault + "; stage " + std::to_string(stageNum) + " uses the base map");
  _mapData.emplace(stageNum, map ? map : _baseMapdata);
}

int DataContainer::FirstMission(int n) const {
  if (n < 1 || n > StageManager::TotalStage) return -1;
  // This lookup must precede the ownMap_ test, because it may be what reads the file and fills
  // that entry. Without the test, a stage on the base map would report the base map's mission.
  MapPtr map = GetMapDataOrNULL(n);
  if (static_cast<size_t>(n) >= ownMap_.size() || !ownMap_[static_cast<size_t>(n)] || !map) return -1;
  for (int code : map->missions)
    if (code != MissionCode::kEmptySlot) return static_cast<int>(MissionCode::Decode(code).id);
  return -1;
}

int MissionTable::operator[](size_t i) const {
  return owner_ && i < size_ ? owner_->FirstMission(static_cast<int>(i) + 1) : -1;
}

void DataContainer::LoadObstacleData() {
  auto list = ResourceLoader<ObstacleDataList>::LoadShared("BlockData");
  if (!list) {
    engine::Log::Warning("BlockData: missing or unreadable; every kind uses the plain block's behaviour");
    return;
  }
  int row = 0;
  std::set<EID> seen;  // a later InitData keeps the first load's records without complaint
  for (const ObstacleData& d : list->obstacleDatas) {
    // Counted before the checks, so skipped rows count too and a warning's number, starting at 1,
    // matches the position in the list.
    ++row;
    auto id = EIDFromName(d.id);
    auto depth = EDepthFromName(d.depth);
    if (!id || !depth) {
      engine::Log::Warning("BlockData: row " + std::to_string(row) + " skipped: unknown " +
                           (!id ? "id \"" + d.id + "\"" : "depth \"" + d.depth + "\""));
      continue;
    }
    if (!seen.insert(*id).second)
      engine::Log::Warning("BlockData: row " + std::to_string(row) + " repeats " + d.id + "; the first row is kept");
    // Covers records left from an earlier load as well as repeats within this one; only the latter
    // were warned about above.
    if (_obstacleData.count(*id)) continue;
    auto p = std::make_shared<BlockProperty>();
    p->depth = *depth;
    // Filled by position: the order must follow BlockMoveProperty's fields, and as all four are
    // bool, a mix-up would still compile.
    p->moveProperty = {d.swap, d.drop, d.AnotherDrop, d.AnotherSwap};
    p->popProperty.SidePop = d.sidePop;
    p->popProperty.SideBombPop = d.sideBombPop;
    p->popProperty.ColorPop = d.colorPop;
    p->popProperty.BombPop = d.bombPop;
    p->popProperty.Break = d.isBreak;
    p->popProperty.AnotherPop = d.AnotherPop;
    p->popProperty.SideColorPop = d.sideColorPop;
    p->popProperty.AntiBomb = d.AntiBomb;
    _obstacleData.emplace(*id, std::move(p));
  }
}

// InitData does not call this; while _objectData is empty, GetObjectDataOrNULL answers null. The
// first row of an id wins.
void DataContainer::LoadObjectData() {
  auto list = ResourceLoader<ObjectDataList>::LoadResource("ObjectData");
  if (!list) return;
  for (const ObjectData& d : list->objectDatas) _objectData.emplace(d.id, d);
}

// The base map, the test map and the chapters already read stay. With reading by demand off, stage
// lookups fall through to the base map and mission entries give -1 until InitData runs again.
void DataContainer::Clear() {
  _mapData.clear();
  _objectData.clear();
  _obstacleData.clear();
  _tutoData.clear();
  ownMap_.clear();
  stagesOnDemand_ = false;
}

DataContainer::MapPtr DataContainer::GetMapDataOrNULL(int stageNum) const {
  auto it = _mapData.find(stageNum);
  if (it != _mapData.end()) return it->second;
  if (stagesOnDemand_ && stageNum >= 1 && stageNum <= StageManager::TotalStage) {
    LoadStageMap(stageNum);
    // LoadStageMap leaves an entry even when the file is missing, so at() finds one; its value is
    // null only if the base map is missing too.
    return _mapData.at(stageNum);
  }
  // Reached for numbers outside 1 to TotalStage, such as 0, and for uncached stages while reading
  // by demand is off.
  return stageNum == -1 ? _editMapdata : _baseMapdata;
}

std::shared_ptr<const BlockProperty> DataContainer::GetObstacleDataOrNULL(EID id) const {
  auto it = _obstacleData.find(id);
  return it == _obstacleData.end() ? nullptr : it->second;
}

// The pointer goes into _objectData itself, so unlike the shared records it is no longer valid
// after Clear.
const ObjectData* DataContainer::GetObjectDataOrNULL(int id) const {
  auto it = _objectData.find(id);
  return it == _objectData.end() ? nullptr : &it->second;
}

int DataContainer::GetTutorialNumber(int stageNum) const {
  auto it = _tutoData.find(stageNum);
  return it == _tutoData.end() ? -1 : it->second.id;
}

std::shared_ptr<const PracticeTutorialDataList> DataContainer::GetTutorialDataListOrNull(int stageNum) const {
  auto it = _tutoData.find(stageNum);
  if (it == _tutoData.end()) return nullptr;
  const int id = it->second.id;
  // Keyed by tutorial id, not stage, so stages that name the same tutorial share one record.
  auto chapters = _pracTutoData.find(id);
  if (chapters != _pracTutoData.end()) return chapters->second;
  // Read once per load of the container; a faulty file says so then, and a missing one stays missing.
  if (!stagesOnDemand_ || !triedTutorials_.insert(id).second) return nullptr;
  auto list = ResourceLoader<PracticeTutorialDataList>::LoadShared("PTutoData/TUTO" + engine::ZeroPad(id, 4));
  if (list) _pracTutoData.emplace(id, list);
  return list;
}

std::shared_ptr<WorldMapDecoData> DataContainer::LoadWorldMapDecoData(int iTheme, int iNumber) const {
  return ResourceLoader<WorldMapDecoData>::LoadResource("WorldMapDecoData/" +
                                                        resource_loader_detail::PageName(iTheme, iNumber));
}

std::shared_ptr<WorldMapStageData> DataContainer::LoadWorldMapStageData(int iTheme, int iNumber) const {
  return ResourceLoader<WorldMapStageData>::LoadResource("WorldMapStageData/" +
                                                         resource_loader_detail::PageName(iTheme, iNumber));
}

// The file is chosen by the record's own stageNum. _mapData is not updated here, so a stage
// already cached keeps its earlier map.
bool DataContainer::SaveMapData(const StageMapData& mapData) const {
  return ResourceLoader<StageMapData>::SaveMapInfo(engine::WriteRecord(mapData), mapData.stageNum);
}

bool DataContainer::SaveWorldMapDecoData(const WorldMapDecoData& mapData) const {
  return ResourceLoader<WorldMapDecoData>::SaveWorldMapDecoData(engine::WriteRecord(mapData), mapData.WorldMapTheme,
                                                                mapData.WorldMapNumber);
}

bool DataContainer::SaveWorldMapStageData(const WorldMapStageData& mapData) const {
  return ResourceLoader<WorldMapStageData>::SaveWorldMapStageData(engine::WriteRecord(mapData), mapData.WorldMapTheme,
                                                                  mapData.WorldMapNumber);
}

bool DataContainer::LoadTestMapData(StageMapData editData) {
  if (auto fault = CheckStageMapData(editData)) {
    engine::Log::Warning("test map refused: " + *fault);
    return false;
  }
  // Replaces the pointer, not the record, so a holder of the previous test map keeps it unchanged.
  _editMapdata = std::make_shared<const StageMapData>(std::move(editData));
  return true;
}

void DataContainer::SetFirstMapData(const StageMapData& data) {
  _firstMapdata = data;
  // The copy takes the current stage's number, whatever number the given record carried.
  _firstMapdata.stageNum = StageManager::StageNumber;
}
