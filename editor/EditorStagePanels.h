/*
 * Pairs the input widgets of the stage settings with plain values, so that counts and scores can
 * be read back without parsing their text again. Blocks, SubMaps and missions each have a
 * controller that holds a vector of references to entry components, and each entry keeps a
 * reference back to its controller. EditorToggleManager sits above these panels: its setters hand
 * values down and its getters collect them again. The score panel has no link there and is read
 * through its own GetScores.
 */
#pragma once
// The stage panels of the editor: moves and colours, the block mix, the SubMaps with their play order, the star
// scores, and the mission list.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor/EditorToggleManager.h"
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class InputField;
class Toggle;
}  // namespace engine::ui

// Entries of a list panel are laid out top-down in their order, this far apart.
void LayoutEntries(const std::vector<engine::GameObject*>& entries, float step);

class EditorStageFoundationController : public engine::Component {
 public:
  engine::Ref<EditorToggleManager> ToggleManager;
  engine::Ref<engine::ui::InputField> Stage_MoveCount, Stage_BlockCount;
  int MoveCount = 0;
  // EditorToggleManager::GetStageBlock_Debug splits a NORMAL entry over this many colours, taken
  // as EColor values from 0 up. At 0 it leaves NORMAL entries out of its result.
  int BlockCount = 0;

  void ChangeText(engine::ui::InputField& field, const std::string& text);
  void SetMoveCount(int n);
  void SetBlockCount(int n);
  int GetMoveCount() const { return MoveCount; }
  int GetBlockCount() const { return BlockCount; }
};

// Declared ahead of its definition because an entry refers to its controller while the
// controller's list refers to the entries.
class EditorStageBlockController;

class EditorStageBlockStatus : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _stageBlockImage;
  engine::Ref<engine::ui::InputField> _persentInput;
  engine::Ref<EditorStageBlockController> StageBlockController;
  engine::Ref<engine::GameObject> DestroyButton;
  StageBlockInfo _stageBlockInfo;

  void CreateStageBlock(std::shared_ptr<const engine::Sprite> sprite, EID iD, EColor color, int HP, int persent, int etc);
  void BlockPersentChange(int persent);
  void BlockPersentChangeText(const std::string& text);
  void DestroyStageBlock();
  // Returns a reference into the component, so copy the record if it has to outlive the entry.
  const StageBlockInfo& GetStageBlockInfo() const { return _stageBlockInfo; }
};

class EditorStageBlockController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _viewPort;
  std::string _stageBlockInfo = "EditorStageBlockStatus";  // the entry template
  std::vector<engine::Ref<EditorStageBlockStatus>> entries;  // display order

  // sprite may be null: EditorToggleManager::StageBlockAdd passes on whatever its lookups give,
  // while SetStageBlock returns early without one.
  void CreateStageBlock(std::shared_ptr<const engine::Sprite> sprite, EID iD, EColor color, int HP, int persent, int etc);
  void CheckPersentValue();
  std::vector<StageBlockInfo> GetStageBlocks() const;
  void Remove(EditorStageBlockStatus& entry);
  void Layout();
};

class EditorMultiMapController;

class EditorMultiMapStatus : public engine::Component {
 public:
  engine::Vector2 _isMatrix;
  engine::Ref<engine::ui::Toggle> _isToggle;
  int _isOrder = 0;
  engine::Ref<engine::ui::InputField> _mField;
  std::vector<engine::Ref<engine::GameObject>> _mChangeActiveObj;
  engine::Ref<EditorMultiMapController> _MultiMapContoller;

  bool IsActive() const;
  // The casts cut off the fraction toward zero, so 1.9 becomes 1 and -0.5 becomes 0. Positions
  // should be whole numbers if two SubMaps are not to share a cell.
  engine::Vector2Int IsMatrix() const { return {static_cast<int>(_isMatrix.x), static_cast<int>(_isMatrix.y)}; }
  int IsOrder() const { return _isOrder; }
  void MapOrderChange(int num);
  void SetMultiMapStatus(int Order);
  void ToggleChange(bool on);
  void FieldValueChange(const std::string& text);
  void CameraMoveMultiMap();
  void SetMarked(bool duplicate);
};

class EditorMultiMapController : public engine::Component {
 public:
  std::vector<engine::Ref<EditorMultiMapStatus>> _MultiMapStatuses;

  std::vector<int> GetMultiMapList() const;
  int GetMultiMapOrder() const;
  void CheckSameOrder();
  void SetMultiMapSetting(int intMatrix, int Order);
  void SetMultiMapSetting(engine::Vector2 position, int Order);
  EditorMultiMapStatus* Find(engine::Vector2Int m) const;
};

class EditorStageScoreController : public engine::Component {
 public:
  std::array<engine::Ref<engine::ui::InputField>, 3> StageScore;
  int Score_0 = 0, Score_1 = 0, Score_2 = 0;
  void SetScore(int Member_Num, int Score);
  void ChangeScore(engine::ui::InputField& field, const std::string& text);
  // Gives three values in a fixed order, so index i of the result is Score_i.
  std::vector<int> GetScores() const { return {Score_0, Score_1, Score_2}; }
};

class EditorMissionListController;

class EditorMissionStatus : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> MissionImage;
  engine::Ref<engine::ui::InputField> MissionCountingText;
  engine::Ref<EditorMissionListController> controller;
  MissionInfo missionInfo;

  void MissionSetting(std::shared_ptr<const engine::Sprite> sprite, EID iD, EColor color, int missionCount);
  void SetMissionCount(int missionCount);
  void DestroyMission();
  void MissionCounting(const std::string& text);
  const MissionInfo& GetInfo() const { return missionInfo; }
};

class EditorMissionListController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _viewPort;
  std::string MissionInfoTemplate = "EditorMissionStatus";
  std::vector<engine::Ref<EditorMissionStatus>> entries;  // display order

  std::vector<MissionInfo> GetMissions() const;
  // EditorToggleManager::SetMission passes a count clamped to 0..kMaxCount, and ItemAdd passes 1
  // for a new entry. Both stop before this call when they find no sprite.
  void CreateMissionList(std::shared_ptr<const engine::Sprite> sprite, EID iD, EColor color, int missionCount);
  void Remove(EditorMissionStatus& entry);
  void Layout();
};
