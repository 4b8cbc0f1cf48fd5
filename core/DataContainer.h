#pragma once
// The read-only content tables: stage maps, the obstacle property table, tutorials, world-map pages.
// Filled by InitData at start-up (and at the editor's start); records are handed out shared and const, so no
// caller can change the base map that every stage without a file of its own shares.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/BlockProperty.h"
#include "core/EID.h"
#include "core/ObjectData.h"
#include "core/PracticeTutorialData.h"
#include "core/Singleton.h"
#include "core/StageMapData.h"
#include "core/TutoData.h"
#include "core/WorldMapDecoData.h"
#include "core/WorldMapStageData.h"

class DataContainer;

// Entry n - 1: the EID of stage n's first mission; -1 when the stage has none or no file of its own.
// TotalStage + 1 entries once InitData ran, empty before. An entry reads its stage's file the first time it is
// asked for, so the start-up reads none of them. A copy answers while the container it came from lives.
class MissionTable {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  int operator[](size_t i) const;

 private:
  friend class DataContainer;
  const DataContainer* owner_ = nullptr;
  size_t size_ = 0;
};

class DataContainer : public Singleton<DataContainer> {
 public:
  using MapPtr = std::shared_ptr<const StageMapData>;

  // Stage maps read so far. After InitData a stage from 1 to TotalStage is read on its first lookup and kept.
  mutable std::map<int, MapPtr> _mapData;
  std::map<int, ObjectData> _objectData;
  std::map<EID, std::shared_ptr<const BlockProperty>> _obstacleData;
  std::map<int, TutoData> _tutoData;
  // Chapters by tutorial id; after InitData a tutorial is read on its stage's first lookup and kept.
  mutable std::map<int, std::shared_ptr<const PracticeTutorialDataList>> _pracTutoData;
  MapPtr _editMapdata;
  MapPtr _baseMapdata;
  StageMapData _firstMapdata;

  MissionTable missionID;

  void InitData();
  void LoadObstacleData();
  void LoadObjectData();
  void Clear();

  // The stage's map; -1 gives the editor's test map, a stage without a valid file the base map. Null only when
  // that record is missing.
  MapPtr GetMapDataOrNULL(int stageNum) const;
  MapPtr GetBaseData() const { return _baseMapdata; }
  std::shared_ptr<const BlockProperty> GetObstacleDataOrNULL(EID id) const;
  const ObjectData* GetObjectDataOrNULL(int id) const;

  int GetTutorialNumber(int stageNum) const;
  std::shared_ptr<const PracticeTutorialDataList> GetTutorialDataListOrNull(int stageNum) const;

  // Read on every call, never cached; null when the page is missing.
  std::shared_ptr<WorldMapDecoData> LoadWorldMapDecoData(int iTheme, int iNumber) const;
  std::shared_ptr<WorldMapStageData> LoadWorldMapStageData(int iTheme, int iNumber) const;

  // Editor saves into the output folder. False (logged) when the file could not be written; the old one stays.
  bool SaveMapData(const StageMapData& mapData) const;
  bool SaveWorldMapDecoData(const WorldMapDecoData& mapData) const;
  bool SaveWorldMapStageData(const WorldMapStageData& mapData) const;

  // The editor's test map, served for stage -1. A record that fails the stage check is refused (logged, false)
  // and the previous test map stays.
  bool LoadTestMapData(StageMapData editData);
  void SetFirstMapData(const StageMapData& data);
  const StageMapData& GetFirstMapData() const { return _firstMapdata; }

 private:
  friend class MissionTable;
  void LoadStageMap(int stageNum) const;
  MapPtr LoadCheckedMap(const std::string& resource, std::string* fault) const;
  int FirstMission(int stageNum) const;

  mutable std::vector<bool> ownMap_;  // stage n has a valid file of its own
  bool stagesOnDemand_ = false;       // from InitData until Clear
  mutable std::set<int> triedTutorials_;  // tutorial ids read (or found missing) since InitData
};
