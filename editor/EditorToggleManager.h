#pragma once
// The hub of the editor's side panels: what is selected for painting, and the stage settings that are not painted
// (moves, colours, block mix, SubMaps, missions), which the stage record is read into and written from.
#include <string>
#include <vector>

#include "blocks/ExceptionList.h"
#include "core/BlockInfo.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui
class EditorMissionListController;
class EditorMultiMapController;
class EditorRailItemController;
class EditorSpecialTileItemController;
class EditorStageBlockController;
class EditorStageFoundationController;
class EditorObjectIdListController;
class SpriteContainer;
class TabletUI;
class ToggleListControll;

// One entry of the block mix panel.
struct StageBlockInfo {
  BlockInfo blockInfo;
  int _isPersent = 0;
};

struct MissionInfo {
  EID eID = EID::NONE;
  EColor eColor = EColor::NONE;
  int MissionCount = 0;
};

// Limits of the typed values, so that every packed number fits its field.
struct EditorLimits {
  static constexpr int kMaxCount = 214747;     // mission counts and percentages (count * 10000 fits an int)
  static constexpr int kMaxEtc = 2147483;      // ETC * 1000 fits an int
  static constexpr int kMaxHp = 99;            // two digits of colour * 100 + hp
  static constexpr int kMaxColors = 6;         // real colours
  // v clamped to lo..hi; a clamp is logged with the field's name.
  static int Clamp(int v, int lo, int hi, const char* what);
};

class EditorToggleManager : public Singleton<EditorToggleManager> {
 public:
  // ---- scene-set links ----
  engine::Ref<SpriteContainer> SpriteContainerRef;
  engine::Ref<EditorMissionListController> SelectMissionObjectParent;
  engine::Ref<EditorStageBlockController> StageBlockController;
  engine::Ref<EditorStageFoundationController> StageFoundationController;
  engine::Ref<EditorMultiMapController> StageMultiMapController;
  engine::Ref<EditorRailItemController> RailItemController;
  engine::Ref<TabletUI> TabletController;
  engine::Ref<EditorSpecialTileItemController> SpecialTileItemController;
  engine::Ref<EditorObjectIdListController> SelectObjectListController;
  engine::Ref<ToggleListControll> SelectColorGroup, SelectHPGroup;
  engine::Ref<engine::GameObject> _etcChangeObj, _stageBlockAddBtn, _SpecialTileShowRect, _cencelButton;
  engine::Ref<engine::ui::Image> _active_bottom;

  // ---- selection ----
  SpriteContainer* container() const;
  EID SelectObjectID = EID::NORMAL;
  EColor SelectColor = EColor::NONE;
  int SelectHP = 1;
  int SelectValue = 0;
  int EtcValue = 0;
  ExceptionList Exception = ExceptionList::NONE;

  void SetHP(int value);
  void SetColor(EColor value) { SelectColor = value; }
  void SetintValue(int value) { SelectValue = value; }
  void SetEtcValue(int value);
  void SetObjectID(EID value);
  void SetException(ExceptionList value);
  void ChangeObject(EID Id);
  void ChangeObject();
  void ChangeColorSprites(int HP);
  void LogMessage();
  void ChangeEtcValue(int intValue);
  void ChangeEtcValueText(const std::string& text);
  void SelectIDClear();
  void CencelButtonActive(bool value);

  // ---- stage side ----
  void SetStageBlock(EID eID, EColor eColor, int HP, int percent, int etc);
  void StageBlockAdd();
  void SetMission(EID eID, EColor eColor, int MissionCount);
  void ItemAdd();
  void SetMoveCount(int Num);
  void SetBlockCount(int Num);
  int GetMoveCount() const;
  int GetBlockCount() const;
  void SetMultiMapSetting(int intMatrix, int Order);
  std::vector<int> GetMultiMap() const;
  std::vector<MissionInfo> GetMissions() const;
  std::vector<StageBlockInfo> GetStageBlock_Debug() const;
  void MoveScene(const std::string& text);
  void GetMoveCount_Debug() const;
  void GetBlockCount_Debug() const;

  // ---- test play and the automatic mode ----
  engine::Ref<engine::ui::Toggle> _toggle_Auto;
  engine::Ref<engine::GameObject> _testButtonObject, _editorButonObject, _testStatusObject;
  void AutoModeCheck(bool isOn);
  void AutoFullSet();
  void AutoStart();
  void isTest(bool value);

 protected:
  void Start() override;

 private:
  // Each load of the editor scene carries an automatic run on (the records and their reports).
  void RestoreAutoMode();
};
