#pragma once
// The editor's selection panels: object categories, the colour and HP drop-down lists, the rail panel, the tablet
// panel and the special-item panel; plus the overlay (EditorUI) and the scene's entry component.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "blocks/ExceptionList.h"
#include "board/Rail.h"
#include "core/BlockInfo.h"
#include "core/EDirection.h"
#include "core/ETileKind.h"
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui
class EditorToggleManager;
class MapEditor;

using ColorAndSprite = std::pair<EColor, std::shared_ptr<const engine::Sprite>>;

// What one selection toggle chooses.
struct ToggleStatus {
  enum class StatusKinds { EID = 0, EColor = 1, EHP = 2, EDirection = 3, ETileKind = 4 };
  StatusKinds _status = StatusKinds::EID;
  int Value = -1;  // -1: not in use, hidden while the list is open
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Text> text;
  EDirection direction = EDirection::NONE;
  ETileKind tileKind = ETileKind::NORMAL;
};

class TogglesStatus : public engine::Component {
 public:
  ToggleStatus _myStatus;
  ToggleStatus& GetStatus() { return _myStatus; }
  void SetColor(int v) { _myStatus.Value = v; }
  void SetHP(int v) { _myStatus.Value = v; }
  void SetDirection(EDirection d) { _myStatus.direction = d; }
  void SetTileKind(ETileKind k) { _myStatus.tileKind = k; }
  void Settext(const std::string& t);
  void Setsprite(std::shared_ptr<const engine::Sprite> sprite);  // fitted into 70 x 70
  engine::ui::Toggle* toggle() const;
};

// One drop-down list of toggles (colours or hit points), or a category panel's object toggles.
class ToggleListControll : public engine::Component {
 public:
  engine::Ref<EditorToggleManager> ToggleMaster;
  std::vector<engine::Ref<TogglesStatus>> OpenAndCloseObject;
  engine::Ref<engine::ui::Image> MasterImage;  // the closed colour list's picture
  engine::Ref<engine::ui::Text> MasterText;    // the closed HP list's number
  engine::Ref<engine::ui::Toggle> _OnOffButton;
  engine::Ref<engine::GameObject> ToggleCheckImage;
  bool isGravity = false;  // the colour list currently shows the four arrows

  void OnClickToggleButton();
  void ChangeToggleObjectValue(TogglesStatus& on);
  void ChangeObjectValueColor(const std::vector<ColorAndSprite>& lists);
  void ChangeObjectValueColor(const ColorAndSprite& pair, int TotalNum, int Value, ExceptionList exception);
  void ChangeObjectValueColorClicked(TogglesStatus& on);
  void ChangeObjectValueHP(int HpValue);
  void ChangeObjectValueHPClicked(TogglesStatus& on);

 private:
  void Mark(TogglesStatus& t);
  void Select(TogglesStatus& t);  // on without notifying
};

// The category buttons and their panels of object toggles.
class EditorObjectIdListController : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> _activeControlList;
  std::vector<engine::Ref<engine::ui::Image>> _ButtonColorControlList;
  engine::Ref<EditorToggleManager> _toggleMaster;
  engine::Vector3 shownPosition{0, 100, 0};  // where the shown panel sits

  void OnClickButton(engine::GameObject* _activeObj);
  void OnClickButton_Color(engine::ui::Image& obj);
};

class EditorRailItemController;

class EditorRailItemStatus : public engine::Component {
 public:
  int TileKind = 1;  // rail kind 1..12, 0 the eraser, above 40 a rail cover
  engine::Ref<EditorRailItemController> _controller;
  int GetTileKind() const { return TileKind; }
};

class EditorRailItemController : public engine::Component {
 public:
  int _powerValue = 1, _orderValue = 1, _raileKind = 1;
  bool _isRemove = false;
  engine::Ref<engine::ui::InputField> _powerInputField, _orderInputField;
  engine::Ref<engine::ui::Toggle> _removeToggle;
  engine::Ref<engine::GameObject> _toggleCheckImage, _orderCheckImage;
  std::vector<engine::Ref<engine::ui::Image>> _RailImages;
  std::vector<engine::Ref<engine::GameObject>> _orderButtons;  // 1..8
  engine::Ref<engine::GameObject> _activeObj;
  engine::Ref<EditorToggleManager> _toggleMaster;

  void OpenRailList();
  void CloseButton();
  void CloseSilently();  // hides without touching the selection
  bool IsOpen() const;
  void ChangeText(engine::ui::InputField& field, const std::string& text);
  void ChangeToggle(engine::ui::Toggle& toggle, bool on);
  void ChangeOrderButton(int num);
  RailProperty GetStatus() const { return {_powerValue, _isRemove, _orderValue, _raileKind}; }
};

class TabletUI : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> tabletTransforms;
  engine::Ref<EditorToggleManager> _toggleMaster;
  engine::Ref<engine::GameObject> panel;
  int kind = 0;
  int direction = 3;

  static float OrientationAngle(int d);  // 0: 180, 1: 90, 2: 270, 3: 0; NaN for others
  void SelectObj(int _kind);
  void RotateObj(int _direction);
  void ActiveUI();
  void CloseUI();
  void CloseSilently();
  bool IsOpen() const;
};

class EditorSpecialTileItemController;

class EditorSpecialTileItemStatus : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _itemImage;
  engine::Ref<engine::ui::InputField> _perSentField;
  engine::Ref<EditorSpecialTileItemController> _controller;
  BlockInfo _blockInfo;
  int index = 0;
  void SetItemStatus(std::shared_ptr<const engine::Sprite> sprite, const BlockInfo& info, int persent);
  void CheckText();
};

class EditorSpecialTileItemController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _viewPort;
  std::string _tileItemObj = "EditorSpecialTileItemStatus";
  engine::Ref<EditorToggleManager> ToggleMaster;
  int _etcValue = 0;
  std::vector<engine::Ref<EditorSpecialTileItemStatus>> rows;

  void ChangeItem(int EtcValue);
  void CreateItem();
  void ChangeValue(int index, int persent);
};

// The overlay over the grid: gravity arrow, stage number, placement preview, and a status line for saves.
class EditorUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> gravityArrow;
  engine::Ref<engine::ui::Text> stageText, statusText, subMapText;
  std::vector<engine::Ref<engine::GameObject>> greenRedTiles;
  std::string greenRedTile = "EditorGreenRedTile";

  void Init();
  void SetGravityRotation(EDirection direction);
  void SetStageNumber(int number);
  void ShowGreenRedTile(const std::vector<engine::GameObject*>& cells, bool able);
  void ClearGreenRedTile();
  void ShowStatus(const std::string& text, bool error);
  void ShowSubMap(engine::Vector2Int subMap);  // which SubMap the grid shows

  // The test play's end: shown until the test is stopped.
  engine::Ref<engine::GameObject> failPopup, victoryPopup;
  void ShowVictoryPopup();
  void ShowFailPopUp();
  void GameEnd();
};

// The editor scene's entry: sets up data, the stage manager and the pool, then the editor.
class EditorEngine : public engine::Component {
 public:
  engine::Ref<MapEditor> editor;

 protected:
  void Start() override;
};

// One button of the editor's stage list.
class EditorStageButton : public engine::Component {
 public:
  int stageNumber = 0;
  void EditorSceneStart();
};
