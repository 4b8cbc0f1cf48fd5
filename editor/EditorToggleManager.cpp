/*
 * Turns what is selected in the side panels into the paint mode of MapEditor, and passes stage
 * settings to and from the stage panels. A selection enters through SetObjectID or SetException;
 * ChangeObject then shows the matching panels and offers the HP choices, SetHP leads to the
 * colours, and LogMessage hands the result to MapEditor. These steps share the Select fields,
 * EtcValue and Exception, so the fields must be set before the next step is called. Static flags
 * of EditorAutoModeControll carry an automatic run from one scene load to the next, and Start
 * picks it up again. A panel that is not linked is skipped or replaced by a default.
 */
#include "editor/EditorToggleManager.h"

#include "blocks/SpriteContainer.h"
#include "editor/EditorSelectPanels.h"
#include "editor/EditorStagePanels.h"
#include "editor/EditorTypes.h"
#include "editor/MapEditor.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "play/EditorAutoMode.h"
#include "play/LogicManager.h"
#include "play/StageManager.h"
#include "play/WaitUserInputLogic.h"

namespace {
// Kinds that may enter the block mix. ChangeObject shows the add button by this test and
// StageBlockAdd checks it again, so a new kind has to be added only here.
bool IsSpawnKind(EID id) {
  switch (id) {
    case EID::NORMAL: case EID::OAK: case EID::GLASS_COLOR: case EID::TIMEBOMB_ICE: case EID::TIMEBOMB_LAVA:
    case EID::GIFTBOX: case EID::CHAMELEON: return true;
    default: return false;
  }
}

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* g = obj.get()) g->SetActive(on);
}
}  // namespace

// Values inside lo..hi pass without a log line. With the range 0..214747, -5 becomes 0 and 214748
// becomes 214747.
int EditorLimits::Clamp(int v, int lo, int hi, const char* what) {
  if (v >= lo && v <= hi) return v;
  int c = v < lo ? lo : hi;
  engine::Log::Warning(std::string("editor: ") + what + " " + std::to_string(v) + " is out of range; " +
                       std::to_string(c) + " is used");
  return c;
}

SpriteContainer* EditorToggleManager::container() const { return SpriteContainerRef.get(); }

void EditorToggleManager::Start() {
  // The editor's start-up has read the stage by now; the mix always keeps a NORMAL entry.
  Exception = ExceptionList::NONE;
  // Brings the panels in line with the default selection. Without an HP list and a colour list
  // this runs straight through to LogMessage and sets a paint mode.
  ChangeObject(SelectObjectID);
  SetStageBlock(EID::NORMAL, EColor::RED, 1, 0, 0);
  // Must follow ChangeObject, which can set a paint mode that this call takes back. SelectObjectID
  // itself keeps its value.
  SelectIDClear();
  RestoreAutoMode();
}

void EditorToggleManager::RestoreAutoMode() {
  using A = EditorAutoModeControll;
  // A full run implies automatic mode, so the flag is raised before it is tested below.
  if (A::_isAutoFull) A::_isAutoMode = true;
  engine::ui::Toggle* toggle = _toggle_Auto.get();
  // The toggle is set without notifying and AutoModeCheck is called directly, so the check also
  // runs when no toggle is linked.
  auto set = [&](bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
    AutoModeCheck(on);
  };
  // Even when the mode is off, set(false) goes through AutoModeCheck, which writes out records
  // left from before the load.
  if (!A::_isAutoMode) {
    set(false);
    return;
  }
  set(true);
  if (!A::_isAutoFull) return;
  if (A::_isStartStage != StageManager::StageNumber) {
    // The previous stage of the run is done: its report, then a fresh list for this one.
    set(false);
    set(true);
  }
  // Comes after the stage change above, so the last stage's report is written before quitting.
  // With runLastStage 20 the run ends once StageNumber is 21; a runLastStage of 0 sets no end.
  if (A::runLastStage > 0 && StageManager::StageNumber > A::runLastStage) {
    engine::Log::Info(std::string("auto test: finished at stage ") + std::to_string(A::runLastStage) +
                      (A::runFailed ? ", with failures" : ", all stages played"));
    A::_isAutoMode = A::_isAutoFull = false;
    engine::App::RequestQuit();
    return;
  }
  AutoStart();
}

// Switching on changes the flag and, if needed, the game state; switching off also stops the
// editor's sequences and closes the current list of records with a report.
void EditorToggleManager::AutoModeCheck(bool isOn) {
  using A = EditorAutoModeControll;
  if (isOn) {
    A::_isAutoMode = true;
    // A game already waiting for input enters that state again, now with the flag set. In other
    // states nothing is interrupted.
    if (LogicManager* lm = LogicManager::GetInstance(); lm && lm->GetStateName() == "WAITUSERINPUT")
      lm->Change<LogicStates::WaitUserInputLogic>();
    return;
  }
  A::_isAutoMode = false;
  if (MapEditor* editor = MapEditor::GetInstance()) editor->StopAllSequences();
  // An empty list writes no report, so switching off twice is harmless. The list is cleared even
  // after a failed write; runFailed keeps the failure for the closing message of the run.
  if (!A::_isChallengeInfo.empty()) {
    // A report that cannot be written is logged with its text; the run goes on either way.
    if (!EditorAutoLog::TestJson()) A::runFailed = true;
    A::_isChallengeInfo.clear();
  }
}

// Only flips the flag and logs it. RestoreAutoMode acts on it at the next Start.
void EditorToggleManager::AutoFullSet() {
  EditorAutoModeControll::_isAutoFull = !EditorAutoModeControll::_isAutoFull;
  engine::Log::Info(EditorAutoModeControll::_isAutoFull ? "true" : "false");
}

void EditorToggleManager::AutoStart() {
  // The lambda captures nothing because its closure is a temporary that is gone before the
  // coroutine resumes. For the same reason MapEditor is looked up after the wait, not before it.
  StartSequence([]() -> engine::Sequence {
    co_await engine::WaitSeconds{1};
    if (MapEditor* editor = MapEditor::GetInstance()) editor->ClickGameTest();
  }());
}

void EditorToggleManager::isTest(bool value) {
  auto show = [](engine::Ref<engine::GameObject>& r, bool on) {
    if (engine::GameObject* go = r.get()) go->SetActive(on);
  };
  show(_editorButonObject, value);
  show(_testStatusObject, value);
  show(_testButtonObject, !value);
  // Leaving the test only restores the buttons; the rail and tablet panels are closed on entering
  // it and are not opened again here.
  if (!value) return;
  if (EditorRailItemController* rails = RailItemController.get()) rails->CloseButton();
  if (TabletUI* tablets = TabletController.get()) tablets->CloseUI();
}

// The value is stored first because ChangeColorSprites can lead to LogMessage, which reads
// SelectHP and not a parameter.
void EditorToggleManager::SetHP(int value) {
  SelectHP = value;
  ChangeColorSprites(value);
}

void EditorToggleManager::SetEtcValue(int value) { EtcValue = EditorLimits::Clamp(value, 0, EditorLimits::kMaxEtc, "ETC"); }

void EditorToggleManager::SetObjectID(EID value) {
  // An object and an exception exclude each other: this setter resets Exception, and SetException
  // resets SelectObjectID to NONE. Both fields are set before ChangeObject because the later steps
  // use them to choose which sprites and which paint mode apply.
  Exception = ExceptionList::NONE;
  SelectObjectID = value;
  ChangeObject(value);
}

void EditorToggleManager::SetException(ExceptionList value) {
  SelectObjectID = EID::NONE;
  Exception = value;
  ChangeObject();
}

void EditorToggleManager::ChangeObject(EID Id) {
  EditorRailItemController* rails = RailItemController.get();
  TabletUI* tablets = TabletController.get();
  auto bottom = [&](float a) {
    if (engine::ui::Image* img = _active_bottom.get()) img->SetColor(engine::Color(0, 0, 0, a));
  };
  // Tablets have their own panel, so the HP and colour steps are skipped. LogMessage is not called
  // on this path either.
  if (Id == EID::TABLET) {
    if (rails) rails->CloseButton();
    bottom(0);
    if (tablets) tablets->ActiveUI();
    return;
  }
  // Rails also skip the HP and colour steps, so LogMessage is called directly to pass the rail
  // selection to the editor.
  if (Id == EID::RAIL) {
    if (tablets && tablets->IsOpen()) tablets->CloseUI();
    bottom(0);
    if (rails) rails->OpenRailList();
    LogMessage();
    return;
  }
  if (rails && rails->IsOpen()) rails->CloseButton();
  if (tablets && tablets->IsOpen()) tablets->CloseUI();
  if (Id == EID::SPECIAL_TILE) {
    if (EditorObjectIdListController* lists = SelectObjectListController.get()) lists->OnClickButton(nullptr);
    Show(_SpecialTileShowRect, true);
    if (EditorSpecialTileItemController* items = SpecialTileItemController.get()) items->ChangeItem(EtcValue);
    bottom(0.2f);
    Show(_cencelButton, false);
  } else {
    Show(_SpecialTileShowRect, false);
    bottom(0.2f);
    Show(_cencelButton, Id == EID::BIG_SIDE || Id == EID::BIG_SIDE_COLOR || Id == EID::BIG_SIDE_DIRECTION || Id == EID::GEAR);
  }
  Show(_etcChangeObj, Id == EID::TIMEBOMB_ICE || Id == EID::TIMEBOMB_LAVA);
  Show(_stageBlockAddBtn, IsSpawnKind(Id));
  // The number of HP choices is the sprite count of the last row, or -1 when the container has no
  // rows. Without an HP list the first HP is taken if there is one, so three sprites give SetHP(1)
  // and no rows give SetHP(-1).
  int count = -1;
  if (SpriteContainer* c = container()) {
    auto rows = c->GetCountOfContainer(Id);
    if (!rows.empty()) count = static_cast<int>(rows.back().hp.size());
  }
  if (ToggleListControll* hpList = SelectHPGroup.get())
    hpList->ChangeObjectValueHP(count);
  else
    SetHP(count > 0 ? 1 : -1);
  if (MapEditor* editor = MapEditor::GetInstance()) editor->GravityRenderSetting(false);
}

// The counterpart for exceptions: it reads Exception where the other overload takes an id, and
// gravity rendering is turned on for IDGRAVITY alone.
void EditorToggleManager::ChangeObject() {
  Show(_SpecialTileShowRect, false);
  if (EditorObjectIdListController* lists = SelectObjectListController.get()) lists->OnClickButton(nullptr);
  if (EditorRailItemController* rails = RailItemController.get(); rails && rails->IsOpen()) rails->CloseButton();
  if (engine::ui::Image* img = _active_bottom.get()) img->SetColor(engine::Color(0, 0, 0, 0.2f));
  if (MapEditor* editor = MapEditor::GetInstance()) editor->GravityRenderSetting(Exception == ExceptionList::IDGRAVITY);
  int count = -1;
  if (SpriteContainer* c = container()) {
    auto rows = c->GetCountOfContainer(Exception);
    if (!rows.empty()) count = static_cast<int>(rows.back().hp.size());
  }
  if (ToggleListControll* hpList = SelectHPGroup.get())
    hpList->ChangeObjectValueHP(count);
  else
    SetHP(count > 0 ? 1 : -1);
}

// Builds one colour and sprite pair per row for the given HP and offers them to the colour list.
// Rows come from Exception when SelectObjectID is NONE, otherwise from the object.
void EditorToggleManager::ChangeColorSprites(int HP) {
  SpriteContainer* c = container();
  std::vector<HpColorMatrix> rows;
  if (c) rows = SelectObjectID == EID::NONE ? c->GetCountOfContainer(Exception) : c->GetCountOfContainer(SelectObjectID);
  std::vector<ColorAndSprite> pairs;
  for (const HpColorMatrix& row : rows) {
    // HP counts from 1 and sprites from 0, and an HP of 0 or below uses the first sprite. With HP
    // 3 and a row of two sprites, i is 2 and the pair keeps its colour with a null sprite.
    size_t i = HP <= 0 ? 0 : static_cast<size_t>(HP - 1);
    pairs.emplace_back(row.color, i < row.hp.size() ? row.hp[i] : nullptr);
  }
  ToggleListControll* colors = SelectColorGroup.get();
  // Without a colour list nobody can choose, so the first colour is taken and passed on at once.
  if (!colors) {
    SetColor(pairs.empty() ? EColor::NONE : pairs[0].first);
    LogMessage();
    return;
  }
  if (Exception == ExceptionList::NONE) {
    colors->ChangeObjectValueColor(pairs);
  } else {
    for (size_t i = 0; i < pairs.size(); ++i)
      colors->ChangeObjectValueColor(pairs[i], static_cast<int>(pairs.size()), static_cast<int>(i), Exception);
    // With no pairs the loop above never calls the colour list, so the editor has to be told
    // directly.
    if (pairs.empty()) LogMessage();
  }
}

// Despite its name this writes no log: it translates the current selection into calls on
// MapEditor. Call it after the Select fields have changed, since it takes no arguments.
void EditorToggleManager::LogMessage() {
  MapEditor* editor = MapEditor::GetInstance();
  if (!editor) return;
  switch (SelectObjectID) {
    case EID::NONE:
      // SelectValue has no type of its own; Exception decides whether it is read as a direction or
      // as a tile kind.
      if (Exception == ExceptionList::IDGRAVITY)
        editor->SetGravityMode(static_cast<EDirection>(SelectValue));
      else if (Exception == ExceptionList::IDTILE)
        editor->ChangeTileKind(static_cast<ETileKind>(SelectValue));
      else
        editor->SetObjectMode(EID::NONE, EColor::RED, 0, 0);
      return;
    case EID::SPECIAL_TILE:
      // For special tiles the HP choice serves as the item index, so SelectHP 1 gives EtcValue 0
      // and SelectHP 4 gives 3.
      EtcValue = SelectHP - 1;
      ChangeEtcValue(SelectHP - 1);
      editor->SetObjectMode(SelectObjectID, SelectColor, SelectHP, EtcValue);
      return;
    case EID::DROP_RELIC1: {
      // The three relics share one selection and the colour tells them apart: YELLOW gives
      // DROP_RELIC2. With another colour the editor keeps its previous mode.
      EID relic = SelectColor == EColor::RED      ? EID::DROP_RELIC1
                  : SelectColor == EColor::YELLOW ? EID::DROP_RELIC2
                  : SelectColor == EColor::GREEN  ? EID::DROP_RELIC3
                                                  : EID::NONE;
      if (relic != EID::NONE) editor->SetObjectMode(relic, SelectColor, SelectHP, EtcValue);
      return;
    }
    case EID::RAIL: {
      // RAIL mode is set first, and the panel's status then refines it. Kinds up to 40 are passed
      // on as a rail property; higher ones replace the mode with RAIL_COVER, whose HP is the kind
      // less 46, so 48 gives 2.
      editor->SetObjectMode(EID::RAIL, SelectColor, SelectHP, EtcValue);
      if (EditorRailItemController* rails = RailItemController.get()) {
        RailProperty p = rails->GetStatus();
        if (p.railKind <= 40)
          editor->SetRailProperty(p);
        else
          editor->SetObjectMode(EID::RAIL_COVER, EColor::NONE, p.railKind - 46, 0);
      }
      return;
    }
    default:
      editor->SetObjectMode(SelectObjectID, SelectColor, SelectHP, EtcValue);
  }
}

// Updates only the special tile panel and leaves EtcValue alone, so callers set that field
// themselves.
void EditorToggleManager::ChangeEtcValue(int intValue) {
  if (SelectObjectID != EID::SPECIAL_TILE) return;
  if (EditorSpecialTileItemController* items = SpecialTileItemController.get()) items->ChangeItem(intValue);
}

void EditorToggleManager::ChangeEtcValueText(const std::string& text) {
  SetEtcValue(ParseIntOrZero(text));
  if (SelectObjectID == EID::SPECIAL_TILE) ChangeEtcValue(EtcValue);
  LogMessage();
}

void EditorToggleManager::SelectIDClear() {
  // Resets the mode in MapEditor only. The Select fields stay, so a later LogMessage brings the
  // selection back.
  if (MapEditor* editor = MapEditor::GetInstance()) editor->SetObjectMode(EID::NONE, EColor::RED, 0, 0);
}

void EditorToggleManager::CencelButtonActive(bool value) { Show(_cencelButton, value); }

// ---- stage side ----

void EditorToggleManager::SetStageBlock(EID eID, EColor eColor, int HP, int percent, int etc) {
  SpriteContainer* c = container();
  auto sprite = c ? c->GetSpriteOrNull(eID, eColor, HP) : nullptr;
  // A combination without a sprite adds no entry to the mix.
  if (!sprite) return;
  if (EditorStageBlockController* panel = StageBlockController.get())
    panel->CreateStageBlock(sprite, eID, eColor, HP, EditorLimits::Clamp(percent, 0, EditorLimits::kMaxCount, "percentage"),
                            etc);
}

void EditorToggleManager::StageBlockAdd() {
  if (SelectObjectID == EID::NONE) {
    engine::Log::Error("SelectObject ID = " + std::string(EIDName(SelectObjectID)) + " Plase Select ObjectID");
    return;
  }
  if (!IsSpawnKind(SelectObjectID)) return;
  SpriteContainer* c = container();
  if (!c) return;
  // The mission image stands for the kind as a whole, which fits an entry of colour NONE; the RED
  // sprite at the selected HP is the fallback.
  auto sprite = c->GetMissionImage(SelectObjectID);
  if (!sprite) sprite = c->GetSpriteOrNull(SelectObjectID, EColor::RED, SelectHP);
  if (EditorStageBlockController* panel = StageBlockController.get())
    panel->CreateStageBlock(sprite, SelectObjectID, EColor::NONE, SelectHP, 0, EtcValue);
}

void EditorToggleManager::SetMission(EID eID, EColor eColor, int MissionCount) {
  SpriteContainer* c = container();
  // NORMAL blocks are told apart by colour, so they use the coloured sprite at HP 1, while other
  // kinds have one image each. A missing container ends in the same error as a missing sprite.
  auto sprite = !c ? nullptr : eID == EID::NORMAL ? c->GetSpriteOrNull(eID, eColor, 1) : c->GetMissionImage(eID);
  if (!sprite) {
    engine::Log::Error("This mission should not add SpriteContainer");
    return;
  }
  if (EditorMissionListController* list = SelectMissionObjectParent.get())
    list->CreateMissionList(sprite, eID, eColor, EditorLimits::Clamp(MissionCount, 0, EditorLimits::kMaxCount, "mission count"));
}

void EditorToggleManager::ItemAdd() {
  if (SelectObjectID == EID::NONE) {
    engine::Log::Error("SelectObject ID = " + std::string(EIDName(SelectObjectID)) + " Plase Select ObjectID");
    return;
  }
  SpriteContainer* c = container();
  std::shared_ptr<const engine::Sprite> sprite;
  EID kind = SelectObjectID;
  EColor color = SelectColor;
  if (SelectObjectID == EID::DROP_RELIC1) {
    // The relic kind already follows from the colour, so the entry gets colour NONE. A colour
    // outside these three gives kind NONE, finds no sprite and ends in the error below.
    kind = SelectColor == EColor::RED      ? EID::DROP_RELIC1
           : SelectColor == EColor::YELLOW ? EID::DROP_RELIC2
           : SelectColor == EColor::GREEN  ? EID::DROP_RELIC3
                                           : EID::NONE;
    color = EColor::NONE;
    if (c && kind != EID::NONE) sprite = c->GetMissionImage(kind);
  } else if (SelectObjectID == EID::NORMAL) {
    if (c) sprite = c->GetSpriteOrNull(EID::NORMAL, SelectColor, SelectHP);
  } else if (c) {
    sprite = c->GetMissionImage(SelectObjectID);
  }
  if (!sprite) {
    engine::Log::Error("This mission should not add SpriteContainer");
    return;
  }
  if (EditorMissionListController* list = SelectMissionObjectParent.get()) list->CreateMissionList(sprite, kind, color, 1);
}

void EditorToggleManager::SetMoveCount(int Num) {
  if (EditorStageFoundationController* f = StageFoundationController.get()) f->SetMoveCount(Num);
}

void EditorToggleManager::SetBlockCount(int Num) {
  if (EditorStageFoundationController* f = StageFoundationController.get()) f->SetBlockCount(Num);
}

int EditorToggleManager::GetMoveCount() const {
  EditorStageFoundationController* f = StageFoundationController.get();
  return f ? f->GetMoveCount() : 0;
}

int EditorToggleManager::GetBlockCount() const {
  EditorStageFoundationController* f = StageFoundationController.get();
  // Without a panel the count is 0, which GetStageBlock_Debug handles by making no NORMAL entries.
  return f ? f->GetBlockCount() : 0;
}

void EditorToggleManager::SetMultiMapSetting(int intMatrix, int Order) {
  if (EditorMultiMapController* m = StageMultiMapController.get()) m->SetMultiMapSetting(intMatrix, Order);
}

std::vector<int> EditorToggleManager::GetMultiMap() const {
  EditorMultiMapController* m = StageMultiMapController.get();
  return m ? m->GetMultiMapList() : std::vector<int>{};
}

std::vector<MissionInfo> EditorToggleManager::GetMissions() const {
  EditorMissionListController* list = SelectMissionObjectParent.get();
  std::vector<MissionInfo> out = list ? list->GetMissions() : std::vector<MissionInfo>{};
  // Reading the missions also logs each kind, in the order of the list.
  for (const MissionInfo& m : out) engine::Log::Info(std::string(EIDName(m.eID)));
  return out;
}

std::vector<StageBlockInfo> EditorToggleManager::GetStageBlock_Debug() const {
  std::vector<StageBlockInfo> out;
  EditorStageBlockController* panel = StageBlockController.get();
  if (!panel) return out;
  const int n = GetBlockCount();
  for (const StageBlockInfo& e : panel->GetStageBlocks()) {
    // Only NORMAL entries are spread over the colours; other kinds are copied unchanged.
    if (e.blockInfo.ID != EID::NORMAL) {
      out.push_back(e);
      continue;
    }
    // Each colour gets an equal whole share: 100 over 3 colours gives 33 for each of the EColor
    // values 0, 1 and 2. With n at 0 the body never runs, so there is no division by zero.
    for (int c = 0; c < n; ++c)
      out.push_back({BlockInfo(EID::NORMAL, static_cast<EColor>(c), e.blockInfo.HP, e.blockInfo.ETC), e._isPersent / n});
  }
  for (const StageBlockInfo& e : out)
    engine::Log::Info(std::string(EIDName(e.blockInfo.ID)) + " " + std::string(EColorName(e.blockInfo.color)) + " " +
                      std::to_string(e.blockInfo.HP) + " " + std::to_string(e.blockInfo.ETC) + " " +
                      std::to_string(e._isPersent));
  return out;
}

void EditorToggleManager::MoveScene(const std::string& text) {
  int n = ParseIntOrZero(text);
  // Zero means no stage was entered, so the current one stays.
  if (n == 0) return;
  // Set before ReturnStage so that the new number is in place when the editor is asked to return
  // to the stage.
  StageManager::StageNumber = n;
  if (MapEditor* editor = MapEditor::GetInstance()) editor->ReturnStage();
}

void EditorToggleManager::GetMoveCount_Debug() const { engine::Log::Info(std::to_string(GetMoveCount()) + " MoveCount"); }

void EditorToggleManager::GetBlockCount_Debug() const { engine::Log::Info(std::to_string(GetBlockCount()) + " BlockCount"); }
