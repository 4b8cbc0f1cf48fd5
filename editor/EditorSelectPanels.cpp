/*
 * Turns clicks in the editor's selection lists and panels into a current choice, pushed to
 * EditorToggleManager (the hub) or, for rail orders and tablets, to MapEditor. A colour or HP list
 * is first filled, which writes a Value into its TogglesStatus entries, picks a default and sends
 * it to the hub; later clicks go through the matching Clicked method. Value -1 takes an entry out
 * of use, and OnClickToggleButton hides it. The special-item rows write their percentages straight
 * into SpecialTileItemList. EditorUI only displays state, and EditorEngine initialises data, stage
 * manager and pool before the editor.
 */
#include "editor/EditorSelectPanels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "blocks/SpriteContainer.h"
#include "core/DataContainer.h"
#include "core/DynamicObjectPool.h"
#include "core/SpecialTileItemList.h"
#include "editor/EditImageTile.h"
#include "editor/EditorRail.h"
#include "editor/EditorScenes.h"
#include "editor/EditorStagePanels.h"
#include "editor/EditorToggleManager.h"
#include "editor/EditorTypes.h"
#include "editor/MapEditor.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/io/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "play/StageManager.h"

using engine::GameObject;

// ---- TogglesStatus ----

void TogglesStatus::Settext(const std::string& t) {
  if (engine::ui::Text* text = _myStatus.text.get()) text->SetText(t);
}

// The image is reused by later lists, so position and rotation are reset along with the picture:
// the barricade layout shifts it and the gravity list turns it.
void TogglesStatus::Setsprite(std::shared_ptr<const engine::Sprite> sprite) {
  engine::ui::Image* img = _myStatus.image.get();
  if (!img) return;
  img->SetSprite(sprite);
  auto* rt = img->rectTransform();
  if (!rt) return;
  // This is the fallback size, kept when the sprite is null or has a zero side, which would
  // otherwise cause a division by zero below.
  engine::Vector2 size{70, 70};
  if (sprite) {
    engine::Vector2 native = sprite->size() * 100.0f;
    if (native.x > 0 && native.y > 0) {
      // The smaller ratio keeps the proportions and fits both sides: a native size of 140 x 70
      // gives min(0.5, 1) = 0.5, so the picture becomes 70 x 35. Small pictures are enlarged in
      // the same way.
      float s = std::min(70 / native.x, 70 / native.y);
      size = native * s;
    }
  }
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({0, 0});
  img->transform().SetLocalEulerAngles({0, 0, 0});
}

engine::ui::Toggle* TogglesStatus::toggle() const { return gameObject().GetComponent<engine::ui::Toggle>(); }

// ---- ToggleListControll ----

void ToggleListControll::Mark(TogglesStatus& t) {
  if (GameObject* check = ToggleCheckImage.get()) {
    // One check image serves the whole list and is moved under the chosen toggle. Its local
    // position and scale are then set again, so it sits centred there at normal size.
    check->transform().SetParent(&t.transform(), false);
    check->transform().SetLocalPosition({0, 0, 0});
    check->transform().SetLocalScale({1, 1, 1});
    check->SetActive(true);
  }
}

void ToggleListControll::Select(TogglesStatus& t) {
  // The toggles are changed without notifying, so selecting an entry from code does not run the
  // click handlers and send a second choice to the hub.
  for (auto& o : OpenAndCloseObject)
    if (o && o.get() != &t)
      if (auto* tg = o->toggle()) tg->SetIsOnWithoutNotify(false);
  if (auto* tg = t.toggle()) tg->SetIsOnWithoutNotify(true);
  Mark(t);
}

void ToggleListControll::OnClickToggleButton() {
  // The fill and Clicked methods call this after changing values, so visibility follows the new
  // Value of the entries. With the button off or unset, the whole list is hidden.
  bool open = _OnOffButton && _OnOffButton->isOn();
  for (auto& o : OpenAndCloseObject)
    if (o) o->gameObject().SetActive(open && o->_myStatus.Value >= 0);
}

void ToggleListControll::ChangeToggleObjectValue(TogglesStatus& on) {
  EditorToggleManager* hub = ToggleMaster.get();
  Mark(on);
  if (!hub) return;
  // The meaning of Value depends on the entry's status kind. Colour and HP entries fall through to
  // the default and only move the check mark here; their choices reach the hub through the two
  // Clicked methods.
  switch (on._myStatus._status) {
    case ToggleStatus::StatusKinds::EID: hub->SetObjectID(static_cast<EID>(on._myStatus.Value)); break;
    case ToggleStatus::StatusKinds::EDirection:
      hub->SetintValue(on._myStatus.Value);
      hub->SetException(ExceptionList::IDGRAVITY);
      hub->SetColor(EColor::NONE);
      break;
    case ToggleStatus::StatusKinds::ETileKind:
      hub->SetintValue(on._myStatus.Value);
      hub->SetException(ExceptionList::IDTILE);
      break;
    default: break;
  }
}

// Fills a colour list in one call: entry i takes lists[i], and entries past the end of lists get
// -1. With 3 pictures and 5 entries, entries 3 and 4 become unused.
void ToggleListControll::ChangeObjectValueColor(const std::vector<ColorAndSprite>& lists) {
  isGravity = false;
  EditorToggleManager* hub = ToggleMaster.get();
  for (size_t i = 0; i < OpenAndCloseObject.size(); ++i) {
    TogglesStatus* t = OpenAndCloseObject[i].get();
    if (!t) continue;
    // An earlier gravity list may have left the image turned, so the angles are cleared even for
    // entries that end up unused and never reach Setsprite.
    t->transform().SetLocalEulerAngles({0, 0, 0});
    if (t->_myStatus.image) t->_myStatus.image->transform().SetLocalEulerAngles({0, 0, 0});
    if (i >= lists.size()) {
      t->_myStatus.Value = -1;
      continue;
    }
    t->_myStatus.Value = static_cast<int>(lists[i].first);
    if (t->_myStatus.image) t->_myStatus.image->SetColor(engine::Color::white());
    t->Setsprite(lists[i].second);
  }
  // For a barricade the first four entries stand for the index 0 to 3 instead of a colour, laid
  // out as a cross. This has to follow the loop above, because Setsprite would undo the offset and
  // rotation, and the loop would overwrite Value.
  if (hub && hub->SelectObjectID == EID::BARRICADE) {
    static const engine::Vector2 pos[] = {{0, 40}, {-40, 0}, {40, 0}, {0, -40}};
    for (size_t i = 0; i < 4 && i < OpenAndCloseObject.size(); ++i) {
      TogglesStatus* t = OpenAndCloseObject[i].get();
      if (!t) continue;
      t->_myStatus.Value = static_cast<int>(i);
      if (engine::ui::Image* img = t->_myStatus.image.get()) {
        // The table is halved, so the offsets are 20 units up, left, right and down. Entries 0 and
        // 3, the upper and lower ones, are turned by 90 degrees.
        if (auto* rt = img->rectTransform()) rt->SetAnchoredPosition(pos[i] * 0.5f);
        img->transform().SetLocalEulerAngles({0, 0, (i == 0 || i == 3) ? 90.0f : 0.0f});
      }
    }
  }
  if (OpenAndCloseObject.empty() || !OpenAndCloseObject[0] || lists.empty()) {
    // No pictures for this kind: no colour.
    if (hub) {
      hub->SetColor(EColor::NONE);
      hub->LogMessage();
    }
    // Still needed on this early exit: the loop has changed the values, and entries left visible
    // from the previous kind must be hidden.
    OnClickToggleButton();
    return;
  }
  TogglesStatus& first = *OpenAndCloseObject[0];
  // Entry 0 is the default. The closed list's picture and the hub's colour are taken from it
  // below, so the three agree.
  Select(first);
  if (engine::ui::Image* m = MasterImage.get()) {
    m->SetSprite(first._myStatus.image ? first._myStatus.image->sprite() : nullptr);
    m->transform().SetLocalEulerAngles({0, 0, 0});
  }
  OnClickToggleButton();
  if (hub) {
    hub->SetColor(static_cast<EColor>(first._myStatus.Value));
    hub->LogMessage();
  }
}

// Builds the list one entry per call: Value is the index to fill and TotalNum the final count.
// With TotalNum 3, the calls for 0 and 1 stop at the check after the loop, and the call for 2
// makes the selection. The index TotalNum - 1 must therefore come last.
void ToggleListControll::ChangeObjectValueColor(const ColorAndSprite& pair, int TotalNum, int Value,
                                                ExceptionList exception) {
  EditorToggleManager* hub = ToggleMaster.get();
  isGravity = exception == ExceptionList::IDGRAVITY;
  // The three tables are read with the same index and must stay in step: entry 1 is LEFT, turned
  // by -90 and tinted red. ChangeObjectValueColorClicked repeats the angles in its switch, so a
  // change here has to be made there too.
  static const EDirection arrows[] = {EDirection::DOWN, EDirection::LEFT, EDirection::RIGHT, EDirection::UP};
  static const float turns[] = {0, -90, 90, 180};
  static const engine::Color tints[] = {engine::Color::white(), engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1),
                                        engine::Color(1, 1, 0, 1)};
  for (size_t i = 0; i < OpenAndCloseObject.size(); ++i) {
    TogglesStatus* t = OpenAndCloseObject[i].get();
    if (!t) continue;
    if (static_cast<int>(i) >= TotalNum) t->_myStatus.Value = -1;
    if (static_cast<int>(i) != Value) continue;
    t->_myStatus.Value = static_cast<int>(pair.first);
    t->Setsprite(pair.second);
    // White removes a tint left by an earlier gravity list; the gravity case below then applies
    // its own.
    if (engine::ui::Image* img = t->_myStatus.image.get()) img->SetColor(engine::Color::white());
    // The arrow tables hold four elements, so the index is checked before they are read.
    if (isGravity && i < 4) {
      t->_myStatus.direction = arrows[i];
      if (engine::ui::Image* img = t->_myStatus.image.get()) {
        img->transform().SetLocalEulerAngles({0, 0, turns[i]});
        img->SetColor(tints[i]);
      }
    } else if (exception == ExceptionList::IDTILE) {
      t->_myStatus.tileKind = static_cast<ETileKind>(i);
    }
  }
  if (Value != TotalNum - 1) return;  // choose once the whole list is built
  TogglesStatus* chosen = nullptr;
  if (isGravity) {
    chosen = OpenAndCloseObject.empty() ? nullptr : OpenAndCloseObject[0].get();
  } else {
    // Outside gravity the list narrows to the entry at the hub's SelectValue. With SelectValue 2,
    // entry 2 is chosen and the others get -1, so only that one can show when the list opens.
    // Without a hub, index 0 is used.
    int want = hub ? hub->SelectValue : 0;
    for (size_t i = 0; i < OpenAndCloseObject.size(); ++i) {
      TogglesStatus* t = OpenAndCloseObject[i].get();
      if (!t) continue;
      if (static_cast<int>(i) == want) chosen = t;
      else t->_myStatus.Value = -1;
    }
  }
  // With no entry at the wanted index, the method ends before touching the check mark, the closed
  // list's picture or the hub.
  if (!chosen) return;
  Select(*chosen);
  if (engine::ui::Image* m = MasterImage.get()) {
    m->SetSprite(chosen->_myStatus.image ? chosen->_myStatus.image->sprite() : nullptr);
    m->transform().SetLocalEulerAngles({0, 0, isGravity ? 0.0f : 0.0f});
  }
  OnClickToggleButton();
  if (hub) {
    // A gravity entry is identified by its direction, so that goes in as the int value and the
    // colour is NONE. The default is entry 0, which is DOWN.
    if (isGravity) {
      hub->SetColor(EColor::NONE);
      hub->SetintValue(static_cast<int>(chosen->_myStatus.direction));
    } else {
      hub->SetColor(static_cast<EColor>(chosen->_myStatus.Value));
    }
    hub->LogMessage();
  }
}

void ToggleListControll::ChangeObjectValueColorClicked(TogglesStatus& on) {
  EditorToggleManager* hub = ToggleMaster.get();
  EColor color = EColor::NONE;
  TogglesStatus* shown = &on;
  // An unused entry stands for no colour: the check mark and picture fall back to entry 0, while
  // the colour sent to the hub stays NONE.
  if (on._myStatus.Value == -1) {
    if (!OpenAndCloseObject.empty() && OpenAndCloseObject[0]) shown = OpenAndCloseObject[0].get();
  } else {
    color = static_cast<EColor>(on._myStatus.Value);
  }
  Mark(*shown);
  if (hub) {
    // The hub's Exception decides which field of the clicked entry becomes the int value: the
    // direction for gravity, the cell kind for tiles. For other kinds the int value is left alone.
    if (hub->Exception == ExceptionList::IDGRAVITY) hub->SetintValue(static_cast<int>(on._myStatus.direction));
    else if (hub->Exception == ExceptionList::IDTILE) hub->SetintValue(static_cast<int>(on._myStatus.tileKind));
  }
  if (engine::ui::Image* m = MasterImage.get()) {
    m->SetSprite(shown->_myStatus.image ? shown->_myStatus.image->sprite() : nullptr);
    float turn = 0;
    if (isGravity) {
      // The entry's image is turned but its sprite is not, so the closed list's picture needs the
      // same turn as the arrow in the list. DOWN needs none.
      switch (on._myStatus.direction) {
        case EDirection::UP: turn = 180; break;
        case EDirection::RIGHT: turn = 90; break;
        case EDirection::LEFT: turn = -90; break;
        default: break;
      }
    }
    m->transform().SetLocalEulerAngles({0, 0, turn});
  }
  OnClickToggleButton();
  if (hub) {
    hub->SetColor(isGravity ? EColor::NONE : color);
    hub->LogMessage();
  }
}

// Entry i offers i + 1 hit points while i is below HpValue, and is unused beyond that. An HpValue
// of 3 over five entries gives 1, 2, 3, -1, -1.
void ToggleListControll::ChangeObjectValueHP(int HpValue) {
  EditorToggleManager* hub = ToggleMaster.get();
  EID id = hub ? hub->SelectObjectID : EID::NONE;
  for (size_t i = 0; i < OpenAndCloseObject.size(); ++i) {
    TogglesStatus* t = OpenAndCloseObject[i].get();
    if (!t) continue;
    t->_myStatus.Value = static_cast<int>(i) < HpValue ? static_cast<int>(i) + 1 : -1;
    if (t->_myStatus.Value > 0) t->Settext(std::to_string(t->_myStatus.Value));
  }
  // These two kinds cannot be given 1 hit point, so entry 0 is withdrawn after the loop has filled
  // it. For CLAM with HpValue 4 the default then becomes entry 1, which is 2 hit points.
  if ((id == EID::CLAM || id == EID::DOUBLE) && !OpenAndCloseObject.empty() && OpenAndCloseObject[0])
    OpenAndCloseObject[0]->_myStatus.Value = -1;
  TogglesStatus* chosen = nullptr;
  // Looking at two entries is enough: usable values start at entry 0, or at entry 1 once entry 0
  // is withdrawn. If neither is usable, -1 is shown and sent to the hub.
  for (size_t i = 0; i < 2 && i < OpenAndCloseObject.size(); ++i)
    if (OpenAndCloseObject[i] && OpenAndCloseObject[i]->_myStatus.Value > 0) {
      chosen = OpenAndCloseObject[i].get();
      break;
    }
  int hpChosen = chosen ? chosen->_myStatus.Value : -1;
  if (chosen) Select(*chosen);
  if (engine::ui::Text* m = MasterText.get()) m->SetText(std::to_string(hpChosen));
  OnClickToggleButton();
  if (hub) hub->SetHP(hpChosen);
}

void ToggleListControll::ChangeObjectValueHPClicked(TogglesStatus& on) {
  EditorToggleManager* hub = ToggleMaster.get();
  TogglesStatus* chosen = &on;
  // An unused entry falls back to entry 0, and here the fallback's own value is sent on, unlike
  // the colour list, which sends NONE.
  if (on._myStatus.Value == -1 && !OpenAndCloseObject.empty() && OpenAndCloseObject[0])
    chosen = OpenAndCloseObject[0].get();
  Mark(*chosen);
  int hpChosen = chosen->_myStatus.Value;
  if (engine::ui::Text* m = MasterText.get()) m->SetText(std::to_string(hpChosen));
  OnClickToggleButton();
  if (hub) hub->SetHP(hpChosen);
}

// ---- category panels ----

void EditorObjectIdListController::OnClickButton(GameObject* _activeObj) {
  // With a panel given, it becomes the only active one of the list. With null, the open panel is
  // put away and the category buttons turn white again.
  if (_activeObj) {
    for (auto& p : _activeControlList)
      if (GameObject* g = p.get()) g->SetActive(g == _activeObj);
    // A panel put away by the null case below still has its far-off position, so the position must
    // be restored whenever a panel is shown.
    _activeObj->transform().SetLocalPosition(shownPosition);
    // A fresh panel: every toggle off, so a click on any of them selects it.
    for (int i = 0; i < _activeObj->transform().childCount(); ++i)
      if (auto* t = _activeObj->transform().GetChild(i)->gameObject().GetComponent<engine::ui::Toggle>())
        t->SetIsOnWithoutNotify(false);
    // The first child supplies the default kind for the category, although its toggle stays off
    // like the others.
    if (_activeObj->transform().childCount() > 0) {
      auto* first = _activeObj->transform().GetChild(0)->gameObject().GetComponent<TogglesStatus>();
      // Only an object kind is selected this way; a gravity or cell-kind toggle's value is no kind.
      if (first && first->_myStatus._status == ToggleStatus::StatusKinds::EID)
        if (EditorToggleManager* hub = _toggleMaster.get()) hub->SetObjectID(static_cast<EID>(first->_myStatus.Value));
    }
    return;
  }
  for (auto& b : _ButtonColorControlList)
    if (b) b->SetColor(engine::Color::white());
  for (auto& p : _activeControlList)
    if (GameObject* g = p.get(); g && g->activeSelf()) {
      // The panel is moved out of view but stays active. A later call with another panel
      // deactivates it.
      g->transform().SetLocalPosition({0, 100000, 0});
      return;
    }
  for (auto& p : _activeControlList)
    if (GameObject* g = p.get()) g->SetActive(false);
}

void EditorObjectIdListController::OnClickButton_Color(engine::ui::Image& obj) {
  for (auto& b : _ButtonColorControlList)
    if (b) b->SetColor(b.get() == &obj ? engine::Color(1, 1, 0, 1) : engine::Color::white());
}

// ---- rail panel ----

void EditorRailItemController::OpenRailList() {
  if (GameObject* p = _activeObj.get()) p->SetActive(true);
}

void EditorRailItemController::CloseButton() {
  CloseSilently();
  if (EditorToggleManager* hub = _toggleMaster.get()) hub->SelectIDClear();
}

void EditorRailItemController::CloseSilently() {
  if (GameObject* p = _activeObj.get()) p->SetActive(false);
}

bool EditorRailItemController::IsOpen() const {
  GameObject* p = _activeObj.get();
  return p && p->activeSelf();
}

// The field is recognised by its address, and a field that is neither of the two changes nothing.
// Typing 150 as power stores 99, and an order below -1 is stored as -1.
void EditorRailItemController::ChangeText(engine::ui::InputField& field, const std::string& text) {
  int n = ParseIntOrZero(text);
  if (&field == _powerInputField.get())
    _powerValue = EditorLimits::Clamp(n, 0, 99, "rail power");
  else if (&field == _orderInputField.get())
    _orderValue = EditorLimits::Clamp(n, -1, 214747, "rail order");
  else
    return;
  if (EditorToggleManager* hub = _toggleMaster.get()) hub->LogMessage();
}

void EditorRailItemController::ChangeToggle(engine::ui::Toggle& toggle, bool on) {
  // The remove toggle is a plain on/off flag, so it is handled first and reacts to both states.
  // The rail kind toggles act only when switched on, which keeps the last kind when one goes off.
  if (&toggle == _removeToggle.get()) {
    _isRemove = on;
    return;
  }
  if (!on) return;
  auto* status = toggle.gameObject().GetComponent<EditorRailItemStatus>();
  if (!status) return;
  if (GameObject* check = _toggleCheckImage.get()) {
    check->transform().SetParent(&toggle.transform(), false);
    check->transform().SetLocalPosition({0, 0, 0});
    check->SetActive(true);
  }
  _raileKind = status->GetTileKind();
  if (EditorToggleManager* hub = _toggleMaster.get()) hub->LogMessage();
}

void EditorRailItemController::ChangeOrderButton(int num) {
  _orderValue = num;
  for (auto& img : _RailImages)
    if (img) img->SetColor(EditorRail::OrderButtonColor(num));
  // Buttons are numbered from 1 and stored from 0, so order 3 uses _orderButtons[2]. A number
  // without a button leaves the check mark where it was.
  if (num >= 1 && static_cast<size_t>(num) <= _orderButtons.size())
    if (GameObject* check = _orderCheckImage.get(); check && _orderButtons[static_cast<size_t>(num - 1)]) {
      check->transform().SetParent(&_orderButtons[static_cast<size_t>(num - 1)]->transform(), false);
      check->transform().SetLocalPosition({0, 0, 0});
      check->SetActive(true);
    }
  if (EditorToggleManager* hub = _toggleMaster.get()) hub->LogMessage();
  if (MapEditor* editor = MapEditor::GetInstance()) editor->ChangeRailOrder(num);
}

// ---- tablet panel ----

float TabletUI::OrientationAngle(int d) {
  switch (d) {
    case 0: return 180;
    case 1: return 90;
    case 2: return 270;
    case 3: return 0;
    // NaN marks an unknown direction, since 0 is already the valid angle of direction 3. RotateObj
    // tests for it before turning the pictures.
    default: return std::numeric_limits<float>::quiet_NaN();
  }
}

void TabletUI::SelectObj(int _kind) {
  kind = _kind;
  if (MapEditor* editor = MapEditor::GetInstance()) editor->SetObjectMode(EID::TABLET, EColor::NONE, kind, direction);
}

void TabletUI::RotateObj(int _direction) {
  float angle = OrientationAngle(_direction);
  // A direction without an angle leaves the pictures as they are, yet it is still stored and
  // passed to the editor below.
  if (!std::isnan(angle))
    for (auto& t : tabletTransforms)
      if (t) t->SetLocalEulerAngles({0, 0, angle});
  direction = _direction;
  if (MapEditor* editor = MapEditor::GetInstance()) editor->SetObjectMode(EID::TABLET, EColor::NONE, kind, direction);
}

void TabletUI::ActiveUI() {
  MapEditor* editor = MapEditor::GetInstance();
  if (editor) editor->SetTabletTop(true);
  if (GameObject* p = panel.get()) p->SetActive(true);
  if (editor) editor->SetObjectMode(EID::TABLET, EColor::NONE, 0, direction);
}

void TabletUI::CloseUI() {
  CloseSilently();
  if (EditorToggleManager* hub = _toggleMaster.get()) hub->SelectIDClear();
}

void TabletUI::CloseSilently() {
  // Reverses the SetTabletTop(true) made by ActiveUI. CloseUI closes through here as well, so the
  // flag is dropped whichever way the panel closes.
  if (MapEditor* editor = MapEditor::GetInstance()) editor->SetTabletTop(false);
  if (GameObject* p = panel.get()) p->SetActive(false);
}

bool TabletUI::IsOpen() const {
  GameObject* p = panel.get();
  return p && p->activeSelf();
}

// ---- special items ----

void EditorSpecialTileItemStatus::SetItemStatus(std::shared_ptr<const engine::Sprite> sprite, const BlockInfo& info,
                                                int persent) {
  if (auto* img = _itemImage.get()) img->SetSprite(std::move(sprite));
  _blockInfo = info;
  if (auto* f = _perSentField.get()) f->SetText(std::to_string(persent));
  // The percentage goes the whole way round: it is written to the field, read back by CheckText
  // and stored through the controller under this row's index. The index must therefore be right
  // before SetItemStatus is called.
  CheckText();
}

void EditorSpecialTileItemStatus::CheckText() {
  int v = _perSentField ? ParseIntOrZero(_perSentField->text()) : 0;
  if (EditorSpecialTileItemController* c = _controller.get()) c->ChangeValue(index, v);
}

void EditorSpecialTileItemController::ChangeItem(int EtcValue) {
  // Set before the rows are filled, because ChangeValue, reached through SetItemStatus, uses it to
  // find the list to write to.
  _etcValue = EtcValue;
  SpecialTileItemList* lists = engine::FindObjectOfType<SpecialTileItemList>();
  // This vector is separate from the stored list, so the writes ChangeValue makes during the loop
  // below do not disturb what is being read.
  std::optional<std::vector<SpecialItemStatus>> items;
  if (lists) items = lists->GetSpecialItems(EtcValue);
  size_t n = items ? items->size() : 0;
  // Rows are reused and only added when too few exist; surplus ones are hidden further down. If
  // CreateItem adds nothing, the count stays the same and the break prevents an endless loop.
  while (rows.size() < n) {
    size_t before = rows.size();
    CreateItem();
    if (rows.size() == before) break;
  }
  EditorToggleManager* hub = ToggleMaster.get();
  SpriteContainer* c = hub ? hub->container() : nullptr;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) continue;
    rows[i]->gameObject().SetActive(i < n);
    if (i < n) {
      const auto& item = (*items)[i];
      // Must precede SetItemStatus, which stores the percentage under this index. With an old
      // index it would land in another item's entry.
      rows[i]->index = static_cast<int>(i);
      rows[i]->SetItemStatus(c ? c->GetSpriteOrNull(item.blockInfo.ID, item.blockInfo.color, item.blockInfo.HP) : nullptr,
                             item.blockInfo, item.persent);
    }
  }
}

void EditorSpecialTileItemController::CreateItem() {
  GameObject* parent = _viewPort.get();
  GameObject* go = engine::Instantiate(_tileItemObj, parent ? &parent->transform() : &transform());
  auto* row = go ? go->GetComponent<EditorSpecialTileItemStatus>() : nullptr;
  // Leaving rows unchanged is how ChangeItem learns that no row could be made.
  if (!row) return;
  row->_controller = engine::Ref<EditorSpecialTileItemController>(this);
  rows.emplace_back(row);
  std::vector<GameObject*> objs;
  // All rows are laid out again, hidden ones included, so the content height follows the number of
  // rows and not the number of visible items.
  for (auto& r : rows)
    if (r) objs.push_back(&r->gameObject());
  LayoutEntries(objs, 44);
}

void EditorSpecialTileItemController::ChangeValue(int index, int persent) {
  SpecialTileItemList* lists = engine::FindObjectOfType<SpecialTileItemList>();
  if (!lists) return;
  // Both indices are checked before use, the sign first, because the casts to size_t would turn a
  // negative number into a huge one.
  if (_etcValue < 0 || static_cast<size_t>(_etcValue) >= lists->specialItemLists.size()) return;
  auto& entries = lists->specialItemLists[static_cast<size_t>(_etcValue)].specialItemStatuses;
  if (index >= 0 && static_cast<size_t>(index) < entries.size())
    entries[static_cast<size_t>(index)].persent = EditorLimits::Clamp(persent, 0, EditorLimits::kMaxCount, "percentage");
}

// ---- overlay ----

void EditorUI::Init() { ClearGreenRedTile(); }

void EditorUI::ShowVictoryPopup() {
  if (GameObject* p = victoryPopup.get()) {
    p->SetActive(true);
    engine::Log::Info("popup open EditorVictoryPopup");
  }
}

void EditorUI::ShowFailPopUp() {
  if (GameObject* p = failPopup.get()) {
    p->SetActive(true);
    engine::Log::Info("popup open EditorFailPopup");
  }
}

void EditorUI::GameEnd() {
  for (auto* ref : {&victoryPopup, &failPopup})
    if (GameObject* p = ref->get(); p && p->activeSelf()) {
      p->SetActive(false);
      engine::Log::Info(std::string("popup close ") + (ref == &victoryPopup ? "EditorVictoryPopup" : "EditorFailPopup"));
    }
}

void EditorUI::SetGravityRotation(EDirection direction) {
  engine::ui::Image* arrow = gravityArrow.get();
  if (!arrow) return;
  // The 270 for LEFT is the same turn as the -90 used in the gravity list, so both show the arrow
  // alike. Directions other than these three get 0.
  float angle = direction == EDirection::UP      ? 180
                : direction == EDirection::LEFT  ? 270
                : direction == EDirection::RIGHT ? 90
                                                 : 0;
  arrow->transform().SetLocalEulerAngles({0, 0, angle});
}

void EditorUI::SetStageNumber(int number) {
  if (engine::ui::Text* t = stageText.get()) t->SetText("STAGE: " + std::to_string(number));
}

void EditorUI::ShowGreenRedTile(const std::vector<GameObject*>& cells, bool able) {
  // Marks from the previous preview go first, so only the latest set of cells is coloured. The
  // pointers in cells must not be null, as they are used directly.
  ClearGreenRedTile();
  for (GameObject* cell : cells) {
    GameObject* mark = engine::Instantiate(greenRedTile, &cell->transform());
    if (!mark) continue;
    PlaceBySortingOrder(*mark, 2000);
    if (auto* img = mark->GetComponent<engine::ui::Image>())
      img->SetColor(able ? engine::Color(0, 1, 0, 0.4f) : engine::Color(1, 0, 0, 0.4f));
    // Remembered so that ClearGreenRedTile can destroy it; a mark missing from this list would
    // stay on its cell.
    greenRedTiles.emplace_back(mark);
  }
}

void EditorUI::ClearGreenRedTile() {
  for (auto& m : greenRedTiles) engine::Destroy(m.get());
  greenRedTiles.clear();
}

void EditorUI::ShowStatus(const std::string& text, bool error) {
  engine::ui::Text* t = statusText.get();
  if (!t) return;
  t->SetText(text);
  t->SetColor(error ? engine::Color(1, 0.3f, 0.3f, 1) : engine::Color(0.6f, 1, 0.6f, 1));
}

void EditorUI::ShowSubMap(engine::Vector2Int subMap) {
  if (engine::ui::Text* t = subMapText.get())
    t->SetText("SubMap " + std::to_string(subMap.x) + ", " + std::to_string(subMap.y));
}

// ---- scene entry ----

void EditorEngine::Start() {
  // An absent singleton is skipped and the later steps still run.
  if (DataContainer* data = DataContainer::GetInstance()) data->InitData();
  if (StageManager* sm = StageManager::GetInstance()) sm->Init();
  if (DynamicObjectPool* pool = DynamicObjectPool::GetInstance()) pool->Init();
  if (MapEditor* e = editor.get()) e->Init();
}

void EditorStageButton::EditorSceneStart() {
  // The number is static and so outlives the scene change. It has to be set before the load, so
  // that the new scene can read it.
  StageManager::StageNumber = stageNumber;
  engine::SceneManager::LoadScene(kEditorScene);
}
