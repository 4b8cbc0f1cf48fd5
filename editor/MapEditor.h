#pragma once
// The stage editor's model of one stage (27 x 27 cells, up to 3 x 3 SubMaps of 9 x 9) and its view of one
// SubMap on 81 on-screen cells. The model is the truth; the view holds copies of the shown cells, painting edits
// a copy and copies it back. The stage record is read into the model and written from it here as well.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/Tunnel.h"
#include "core/EDepth.h"
#include "core/Singleton.h"
#include "core/StageMapData.h"
#include "editor/EditTile.h"
#include "editor/EditorTypes.h"
#include "engine/core/InsertionMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "play/StageInfo.h"
#include "play/StageScreens.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
class EditImageTile;
class EditorToggleManager;
class EditorUI;
class EditSpriteContainer;
class SpriteContainer;
class TabletContainer;

struct Vector2IntHash {
  size_t operator()(engine::Vector2Int v) const { return std::hash<int>()(v.x * 1000 + v.y); }
};

class MapEditor : public Singleton<MapEditor> {
 public:
  static constexpr int kModelSize = 27;
  static constexpr int kSubMapSize = 9;
  static constexpr int kViewCells = 81;

  // ---- scene-set links ----
  std::array<engine::Ref<EditImageTile>, kViewCells> editImageTiles;
  engine::Ref<EditorUI> editorUI;
  engine::Ref<SpriteContainer> spriteContainer;
  engine::Ref<EditSpriteContainer> editSpriteContainer;
  engine::Ref<EditorToggleManager> editorToggleManager;
  engine::Ref<TabletContainer> tabletContainer;
  std::vector<std::shared_ptr<const engine::Sprite>> railSprites;  // kind k at k - 1
  std::vector<engine::Ref<engine::GameObject>> editUseObjects;
  // Drawn over every on-screen cell: pictures that reach past their cell (big objects, walls). Without it they
  // go under their cell.
  engine::Ref<engine::GameObject> overCellLayer;
  // Template names of the drawings.
  std::string editFieldObj = "EditFieldObject", editRailObj = "EditorRail", barricadeObject = "EditorBarricade";
  std::string bigSideObject = "EditorBigSide", bigSideColorObject = "EditorBigSideColor",
              bigSideDirectionObject = "EditorBigSideDirection", gearObject = "EditorGear";
  std::array<std::string, 5> tabletObjects{"EditorTablet11", "EditorTablet12", "EditorTablet22", "EditorTablet23",
                                           "EditorTablet33"};

  // ---- model ----
  std::map<engine::Vector2Int, engine::Ref<EditImageTile>> tileImageDictionary;
  std::map<EID, engine::Vector2Int> bigSizeDictionary;
  std::map<EID, EDepth> bigObjDepth;
  engine::InsertionMap<engine::Vector2Int, BlockRef, Vector2IntHash> bigObjMatrixDictionary;
  std::vector<std::pair<engine::Ref<EditImageTile>, engine::Ref<engine::GameObject>>> bigObjOnTile;
  std::vector<EID> specialBlocks;
  EDirection barricadeDirection = EDirection::UP;
  std::vector<engine::Vector2Int> barricadesHorizontal, barricadesVertical;
  std::map<engine::Vector2Int, engine::Ref<engine::GameObject>> barricadesHorizontalObjs, barricadesVerticalObjs;
  std::vector<std::unique_ptr<Tunnel>> tunnelEntrances, tunnelExits;
  std::map<engine::Vector2Int, engine::Ref<engine::GameObject>> tunnelEntranceObjs, tunnelExitObjs;
  std::optional<RailProperty> preRailData;
  std::vector<RailOnMatrix> railOnMatrices;
  std::vector<std::pair<RailOnMatrix, engine::Ref<engine::GameObject>>> railOnMatrixObjs;
  StageInfo stageInfo;
  engine::Vector2Int preMap{0, 0};
  engine::Vector2Int mapSize{1, 1};
  bool isMultiMap = false;
  bool isTestStart = false;
  EEditorMode mode = EEditorMode::NONE;
  EDirection dropDirection = EDirection::DOWN;
  ETileKind tileKind = ETileKind::NORMAL;
  BlockInfo blockInfo{EID::NONE, EColor::NONE, 1, 0};
  EID preID = EID::NONE;
  EColor preColor = EColor::NONE;
  int hp = 1;
  int etcValue = 0;
  EDepth depth = EDepth::NORMAL;
  bool IsBigMode = false;
  bool IsMouseDown = false;
  // The editor's own copy of the record (a stage without a file would otherwise share the base map).
  StageMapData preMapdata;
  StageMapData initMapdata;

  // ---- properties ----
  EEditorMode Mode() const { return mode; }
  EDirection DropDirection() const { return dropDirection; }
  ETileKind TileKind() const { return tileKind; }
  const BlockInfo& BlockINFO() const { return blockInfo; }
  EDepth Depth() const { return depth; }
  std::optional<RailProperty> PreRailProperty() const { return preRailData; }
  EID PreID() const { return preID; }
  EColor PreColor() const { return preColor; }

  // ---- model and view (MapEditor.cpp) ----
  void Init();
  void EditSetting();
  void SetUI();
  void SetPreMap();
  void Clear();
  void HardClear();
  void ChangePreMap(int num);
  bool ChangePreX(std::string_view text);  // false: refused, nothing changed
  bool ChangePreY(std::string_view text);
  void ClearMultiMap(engine::Vector2Int cell);
  void NextStage();
  void PreStage();
  void ReturnStage();
  void GoMapSelectStage();
  EditTile* GetEditTile(engine::Vector2Int m);
  const EditTile* GetEditTile(engine::Vector2Int m) const;
  std::vector<EditTile>& Cells() { return tileDictionary_; }  // row by row, y outer
  EditImageTile* GetImageTile(engine::Vector2Int m) const;
  std::shared_ptr<const engine::Sprite> GetSpriteOrNull(EEditImage image) const;
  EDepth LayerOf(EID id) const;  // obstacle table, NORMAL without a row

  // ---- stage record (MapEditorFile.cpp) ----
  void MapSetting(bool isBaseData);
  void LoadBaseMap();
  void ApplyData();
  void ApplyBasicBlock();
  void ApplyMission();
  void SetMapSize();
  // Writes the stage file; false when it could not be written (logged and shown, the old file stays).
  bool SaveData();
  // The record the writer makes from the model and the panels, without handing it anywhere.
  StageMapData BuildRecord();

  // ---- painting (MapEditorPaint.cpp) ----
  void SetObjectMode(EID id, EColor color, int hp, int etc);
  void SetGravityMode(EDirection direction);
  void ChangeTileKind(ETileKind kind);
  void SetTileInfo(engine::Vector2Int matrix, const EditTile& tile);
  engine::GameObject* GetEditFieldObjectOrNull(const BlockInfo& info, engine::GameObject& parent);
  void RemoveAtMatrix(engine::Vector2Int matrix);
  void GravityRenderSetting(bool value);
  void SetFloorTop(bool) {}

  // ---- rails ----
  void SetRailProperty(RailProperty rail);
  void TouchRail(EditImageTile& tile);
  void AddRailInfo(const RailOnMatrix& rail);
  void AddRailOnTile(EditImageTile& tile, const RailOnMatrix& rail);
  bool CheckRailExist(engine::Vector2Int cell, int order) const;
  void RemoveRailInfo(const RailOnMatrix& rail);
  void RemoveRailObj(const RailOnMatrix& rail);
  void RemoveRailOnTile(EditImageTile& tile);
  void ChangeRailOrder(int order);

  // ---- big objects and tablets ----
  bool IsBigKind(EID id) const { return bigSizeDictionary.count(id) || id == EID::TABLET; }
  // Cells covered by a big object of that kind, hp and etc anchored at `anchor`; empty without a footprint.
  std::vector<engine::Vector2Int> Footprint(engine::Vector2Int anchor, EID id, int hp, int etc) const;
  void TileMouseEnter(EditImageTile& tile);
  void TileMouseDown(EditImageTile& tile);
  bool CheckBigAble(EditImageTile& tile, EID id);
  bool IsBigObject(const std::vector<engine::Vector2Int>& cells, EDepth depth) const;
  bool IsBigObject(engine::Vector2Int cell, EDepth depth) const;
  // False (logged) when the anchor already holds one: the first stays.
  bool CreateBigObjInData(engine::Vector2Int matrix, BlockRef info);
  void CreateBigObjOnPreTile(EditImageTile& tile, const BlockInfo& info);
  void SetTabletTop(bool value);

  // ---- barricades and tunnels ----
  void BarricadeActiveImage(EditImageTile& tile, EDirection direction);
  bool CheckBarricadeAble(EditImageTile& tile) const;
  void AddBarricadeData(engine::Vector2Int matrix, int etcValue);
  void AddBarricadeInPreMap(EditImageTile& tile, EDirection direction);
  void TouchTunnel(EditImageTile& tile, bool isEntrance);
  bool CheckTunnelExist(engine::Vector2Int matrix, bool isEntrance) const;
  bool AddTunnelInfo(engine::Vector2Int matrix, bool isEntrance);
  void AddTunnelOnImageTile(EditImageTile& tile, bool isEntrance);
  void RemoveTunnelOnImageTile(engine::Vector2Int matrix, bool isEntrance);
  void RemoveTunnelInfo(engine::Vector2Int matrix, bool isEntrance);
  void SetTunnelCountText();

  // ---- test play (MapEditorTestPlay.cpp) ----
  // Starts the test play of the edited stage when none runs, stops it and restores the editor otherwise.
  void ClickGameTest();
  void ShowVictoryPopup();
  void ShowFailPopup();
  // After a recorded attempt of the unattended run: the next attempt, or the next stage.
  void AutoModeTestChange();
  void AutoModeTestController() { AutoModeTestChange(); }

  // ---- missions ----
  void ModifySpecialMission();
  int GetCountMissionObj(EID id) const;
  int GetTileKindCount(ETileKind kind) const;
  bool IsSpecialBlock(EID id) const;

 protected:
  void OnDestroy() override;

 private:
  // Puts a picture made under `tile` at `offset` from the cell's centre, over the cells when the layer exists.
  void PlaceOverCells(engine::GameObject& picture, EditImageTile& tile, engine::Vector2 offset, int order);
  void PlaceBarricadePicture(EditImageTile& tile, engine::Vector2Int entry, bool horizontal, engine::Vector2 pos);
  void LogOnce(const std::string& key, const std::string& text);

  // What the stage's end shows during a test play: the editor's own popups, and the attempt recorded once.
  class TestScreens : public StageScreens {
   public:
    explicit TestScreens(MapEditor& editor) : editor_(editor) {}
    bool attemptOver = false;
    void ShowFailPopup(int) override { Fail(); }
    void ShowMissionFail() override { Fail(); }
    void ShowVictoryPopup() override;

   private:
    void Fail();
    MapEditor& editor_;
  };
  engine::Sequence AutoModeTestSequence();
  TestScreens testScreens_{*this};

  std::vector<EditTile> tileDictionary_;
  std::set<std::string> logged_;
};

// Names of rail arrow sides by kind: (entry, exit); NONE for kinds outside 1..12.
std::pair<EDirection, EDirection> RailKindSides(int railKind);
