/*
 * Holds the stage settings typed into the editor's panels: move and colour counts, the block mix,
 * the SubMap order, scores and missions. Block, SubMap and mission entries keep their own values
 * and turn to their controller, which looks at the whole list, for example to give the normal
 * block the remaining percentage or to mark SubMaps sharing an order. Block and mission entries
 * are created from named templates, linked to their controller, filled, listed and then placed by
 * LayoutEntries. GetStageBlocks, GetMultiMapList and GetMissions collect the results.
 */
#include "editor/EditorStagePanels.h"

#include <algorithm>

#include "editor/EditorTypes.h"
#include "editor/MapEditor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

using engine::GameObject;

// Stacks the entries downwards with half a step above the first: a step of 44 puts three entries
// at -22, -66 and -110 and makes the content 132 high. The pointers must not be null. An empty
// list leaves the content's height as it was.
void LayoutEntries(const std::vector<GameObject*>& entries, float step) {
  float y = -step / 2;
  for (GameObject* e : entries) {
    if (auto* rt = e->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({0, y});
    y -= step;
  }
  // The list's content grows with its entries, so its scroll view can reach the last one.
  if (!entries.empty())
    if (engine::Transform* parent = entries.front()->transform().parent())
      if (auto* content = parent->gameObject().GetComponent<engine::ui::RectTransform>())
        content->SetSizeDelta({content->sizeDelta().x, step * static_cast<float>(entries.size())});
}

// ---- moves and colours ----

void EditorStageFoundationController::ChangeText(engine::ui::InputField& field, const std::string& text) {
  // An emptied field keeps the last count, so clearing it before typing a new number does not
  // store 0.
  if (text.empty()) return;
  int n = ParseIntOrZero(text);
  if (&field == Stage_MoveCount.get()) {
    MoveCount = EditorLimits::Clamp(n, 0, EditorLimits::kMaxCount, "move count");
    // The text is rewritten only when the limit changed the number, so valid input is left as
    // typed. An entry of -5 is stored and shown as 0.
    if (MoveCount != n) field.SetText(std::to_string(MoveCount));
  } else if (&field == Stage_BlockCount.get()) {
    BlockCount = EditorLimits::Clamp(n, 0, EditorLimits::kMaxColors, "colour count");
    if (BlockCount != n) field.SetText(std::to_string(BlockCount));
  }
}

void EditorStageFoundationController::SetMoveCount(int n) {
  MoveCount = n;
  if (auto* f = Stage_MoveCount.get()) f->SetText(std::to_string(n));
}

void EditorStageFoundationController::SetBlockCount(int n) {
  BlockCount = n;
  if (auto* f = Stage_BlockCount.get()) f->SetText(std::to_string(n));
}

// ---- block mix ----

void EditorStageBlockStatus::CreateStageBlock(std::shared_ptr<const engine::Sprite> sprite, EID iD, EColor color, int HP,
                                              int persent, int etc) {
  if (auto* img = _stageBlockImage.get()) img->SetSprite(std::move(sprite));
  _stageBlockInfo.blockInfo = BlockInfo(iD, color, HP, etc);
  BlockPersentChange(persent);
  // The normal block cannot be removed by hand, because CheckPersentValue gives it whatever
  // percentage the others leave.
  if (GameObject* b = DestroyButton.get()) b->SetActive(iD != EID::NORMAL);
}

void EditorStageBlockStatus::BlockPersentChange(int persent) {
  // Only stores and shows the number. It does not call CheckPersentValue, which itself calls this
  // method and would otherwise recurse.
  _stageBlockInfo._isPersent = persent;
  if (auto* f = _persentInput.get()) f->SetText(std::to_string(persent));
}

void EditorStageBlockStatus::BlockPersentChangeText(const std::string& text) {
  int v = EditorLimits::Clamp(ParseIntOrZero(text), 0, EditorLimits::kMaxCount, "percentage");
  _stageBlockInfo._isPersent = v;
  if (EditorStageBlockController* c = StageBlockController.get()) c->CheckPersentValue();
}

void EditorStageBlockStatus::DestroyStageBlock() {
  // The share is set to 0 while the entry is still listed, so the check hands it back to the
  // normal block: 30 here and 70 there become 0 and 100. Remove comes last, since it destroys this
  // entry's object.
  BlockPersentChange(0);
  if (EditorStageBlockController* c = StageBlockController.get()) {
    c->CheckPersentValue();
    c->Remove(*this);
  }
}

void EditorStageBlockController::CreateStageBlock(std::shared_ptr<const engine::Sprite> sprite, EID iD, EColor color,
                                                  int HP, int persent, int etc) {
  // Entries are unique by ID and HP; colour is not compared. Asking for an existing pair leaves
  // that entry, including its percentage, unchanged.
  for (const auto& e : entries)
    if (e && e->_stageBlockInfo.blockInfo.ID == iD && e->_stageBlockInfo.blockInfo.HP == HP) return;
  GameObject* parent = _viewPort.get();
  GameObject* go = engine::Instantiate(_stageBlockInfo, parent ? &parent->transform() : &transform());
  EditorStageBlockStatus* entry = go ? go->GetComponent<EditorStageBlockStatus>() : nullptr;
  if (!entry) {
    engine::Log::Warning("editor: no template " + _stageBlockInfo);
    return;
  }
  entry->StageBlockController = engine::Ref<EditorStageBlockController>(this);
  entry->CreateStageBlock(std::move(sprite), iD, color, HP, persent, etc);
  // The entry has to be listed before the two calls at the end, as both work from entries: one
  // places it, the other counts its percentage.
  entries.emplace_back(entry);
  go->SetActive(true);
  Layout();
  CheckPersentValue();
}

void EditorStageBlockController::CheckPersentValue() {
  // The normal block gets what the others leave of 100: shares of 20 and 30 give it 50. With 60
  // and 50 the rest is -10, so the fields turn red and the normal block keeps its last value until
  // the sum fits again.
  int rest = 100;
  for (const auto& e : entries)
    if (e && e->_stageBlockInfo.blockInfo.ID != EID::NORMAL) rest -= e->_stageBlockInfo._isPersent;
  for (const auto& e : entries) {
    if (!e) continue;
    if (auto* f = e->_persentInput.get())
      if (auto* g = f->targetGraphic()) g->SetColor(rest < 0 ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1));
    if (rest >= 0 && e->_stageBlockInfo.blockInfo.ID == EID::NORMAL) e->BlockPersentChange(rest);
  }
}

std::vector<StageBlockInfo> EditorStageBlockController::GetStageBlocks() const {
  std::vector<StageBlockInfo> out;
  for (const auto& e : entries)
    if (e) out.push_back(e->_stageBlockInfo);
  return out;
}

void EditorStageBlockController::Remove(EditorStageBlockStatus& entry) {
  // The entry is found by address and leaves the list before its object is destroyed, so Layout
  // then works only with the remaining ones.
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const auto& e) { return e.get() == &entry; }),
                entries.end());
  engine::Destroy(entry.gameObject());
  Layout();
}

void EditorStageBlockController::Layout() {
  std::vector<GameObject*> objs;
  for (const auto& e : entries)
    if (e) objs.push_back(&e->gameObject());
  LayoutEntries(objs, 44);
}

// ---- SubMaps ----

bool EditorMultiMapStatus::IsActive() const {
  engine::ui::Toggle* t = _isToggle.get();
  return t && t->isOn();
}

void EditorMultiMapStatus::MapOrderChange(int num) {
  // Stored before the text is set: should the field report the change, FieldValueChange finds the
  // same number and stops.
  _isOrder = num;
  if (auto* f = _mField.get()) f->SetText(std::to_string(num));
  if (EditorMultiMapController* c = _MultiMapContoller.get()) c->CheckSameOrder();
}

void EditorMultiMapStatus::SetMultiMapStatus(int Order) {
  // The toggle goes first because ToggleChange may give an entry without an order the next free
  // number. MapOrderChange then replaces that with the requested one.
  if (engine::ui::Toggle* t = _isToggle.get()) t->SetIsOn(true);
  MapOrderChange(Order);
}

void EditorMultiMapStatus::ToggleChange(bool on) {
  for (auto& o : _mChangeActiveObj)
    if (GameObject* g = o.get()) g->SetActive(on);
  EditorMultiMapController* c = _MultiMapContoller.get();
  if (on) {
    // Order 0 means not yet assigned, so a newly switched-on SubMap takes the lowest free number,
    // while one that already has an order keeps it.
    if (_isOrder == 0 && c) MapOrderChange(c->GetMultiMapOrder());
    if (c) c->CheckSameOrder();
  } else {
    // Back to unassigned, so the number becomes free and switching on again picks a new one.
    _isOrder = 0;
    if (auto* f = _mField.get()) f->SetText("0");
    if (MapEditor* editor = MapEditor::GetInstance()) editor->ClearMultiMap(IsMatrix());
    if (c) c->CheckSameOrder();
  }
}

void EditorMultiMapStatus::FieldValueChange(const std::string& text) {
  int v = ParseIntOrZero(text);
  if (v == _isOrder) return;
  _isOrder = v;
  if (EditorMultiMapController* c = _MultiMapContoller.get()) c->CheckSameOrder();
}

void EditorMultiMapStatus::CameraMoveMultiMap() {
  engine::Vector2Int m = IsMatrix();
  // A SubMap's position is packed into one number, tens for x and units for y: (1, 2) becomes 12.
  // GetMultiMapList packs the same way and SetMultiMapSetting unpacks it.
  engine::Log::Info(std::to_string(m.x * 10 + m.y));
  if (MapEditor* editor = MapEditor::GetInstance()) editor->ChangePreMap(m.x * 10 + m.y);
}

void EditorMultiMapStatus::SetMarked(bool duplicate) {
  if (engine::ui::Toggle* t = _isToggle.get())
    if (auto* g = t->targetGraphic()) g->SetColor(duplicate ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1));
}

std::vector<int> EditorMultiMapController::GetMultiMapList() const {
  // Only switched-on SubMaps are collected, each paired with its order for sorting; the order
  // itself is dropped from the result.
  std::vector<std::pair<int, engine::Vector2Int>> on;
  for (const auto& s : _MultiMapStatuses)
    if (s && s->IsActive()) on.emplace_back(s->IsOrder(), s->IsMatrix());
  // Neighbour exchanges that swap only on a strictly smaller order: equal orders keep panel order.
  for (size_t pass = 0; pass < on.size(); ++pass)
    for (size_t i = 0; i + 1 < on.size(); ++i)
      if (on[i + 1].first < on[i].first) std::swap(on[i], on[i + 1]);
  std::vector<int> out;
  for (auto& [order, m] : on) out.push_back(m.x * 10 + m.y);
  return out;
}

int EditorMultiMapController::GetMultiMapOrder() const {
  // Finds the lowest number not in use: with orders 1 and 3 taken, it returns 2. The loop ends
  // because a finite set of SubMaps can only occupy that many numbers.
  for (int n = 1;; ++n) {
    bool used = false;
    for (const auto& s : _MultiMapStatuses)
      if (s && s->IsActive() && s->IsOrder() == n) used = true;
    if (!used) return n;
  }
}

void EditorMultiMapController::CheckSameOrder() {
  for (const auto& s : _MultiMapStatuses) {
    if (!s) continue;
    bool dup = false;
    // Comparing each active SubMap with all the others marks both sides of a clash. Inactive ones
    // keep dup false, so an old mark is removed.
    if (s->IsActive())
      for (const auto& o : _MultiMapStatuses)
        if (o && o.get() != s.get() && o->IsActive() && o->IsOrder() == s->IsOrder()) dup = true;
    s->SetMarked(dup);
  }
  if (MapEditor* editor = MapEditor::GetInstance()) editor->SetMapSize();
}

EditorMultiMapStatus* EditorMultiMapController::Find(engine::Vector2Int m) const {
  for (const auto& s : _MultiMapStatuses)
    if (s && s->IsMatrix() == m) return s.get();
  return nullptr;
}

void EditorMultiMapController::SetMultiMapSetting(int intMatrix, int Order) {
  // The digit count decides how to unpack: 12 becomes (1, 2), while 5 has lost its leading zero
  // and becomes (0, 5). Three or more characters, as in 123, are logged as an error and change
  // nothing.
  std::string digits = std::to_string(intMatrix);
  engine::Vector2Int m;
  if (digits.size() > 2) {
    engine::Log::Error("Fail intValue");
    return;
  }
  if (digits.size() == 2)
    m = {intMatrix / 10, intMatrix % 10};
  else
    m = {0, intMatrix};
  // A position that matches no SubMap panel is ignored.
  if (EditorMultiMapStatus* s = Find(m)) s->SetMultiMapStatus(Order);
}

void EditorMultiMapController::SetMultiMapSetting(engine::Vector2 position, int Order) {
  // The casts cut off fractions, so 1.9 selects 1.
  if (EditorMultiMapStatus* s = Find({static_cast<int>(position.x), static_cast<int>(position.y)})) s->SetMultiMapStatus(Order);
}

// ---- scores ----

void EditorStageScoreController::SetScore(int Member_Num, int Score) {
  // Member_Num picks both the score and its input field, so other numbers stop here, before the
  // array is indexed.
  if (Member_Num < 0 || Member_Num > 2) return;
  (Member_Num == 0 ? Score_0 : Member_Num == 1 ? Score_1 : Score_2) = Score;
  if (auto* f = StageScore[static_cast<size_t>(Member_Num)].get()) f->SetText(std::to_string(Score));
}

void EditorStageScoreController::ChangeScore(engine::ui::InputField& field, const std::string& text) {
  // As with the counts, an emptied field keeps the previous score.
  if (text.empty()) return;
  for (size_t i = 0; i < 3; ++i)
    if (StageScore[i].get() == &field) (i == 0 ? Score_0 : i == 1 ? Score_1 : Score_2) = ParseIntOrZero(text);
}

// ---- missions ----

void EditorMissionStatus::MissionSetting(std::shared_ptr<const engine::Sprite> sprite, EID iD, EColor color,
                                         int missionCount) {
  if (auto* img = MissionImage.get()) img->SetSprite(std::move(sprite));
  missionInfo.eID = iD;
  missionInfo.eColor = color;
  SetMissionCount(missionCount);
}

void EditorMissionStatus::SetMissionCount(int missionCount) {
  missionInfo.MissionCount = missionCount;
  if (auto* f = MissionCountingText.get()) f->SetText(std::to_string(missionCount));
}

void EditorMissionStatus::DestroyMission() {
  if (EditorMissionListController* c = controller.get()) c->Remove(*this);
}

void EditorMissionStatus::MissionCounting(const std::string& text) {
  int v = EditorLimits::Clamp(ParseIntOrZero(text), 0, EditorLimits::kMaxCount, "mission count");
  // The limited number is stored, and the text is corrected only if the limit changed it.
  missionInfo.MissionCount = v;
  if (auto* f = MissionCountingText.get(); f && ParseIntOrZero(text) != v) f->SetText(std::to_string(v));
}

std::vector<MissionInfo> EditorMissionListController::GetMissions() const {
  std::vector<MissionInfo> out;
  for (const auto& e : entries)
    if (e) out.push_back(e->missionInfo);
  return out;
}

void EditorMissionListController::CreateMissionList(std::shared_ptr<const engine::Sprite> sprite, EID iD, EColor color,
                                                    int missionCount) {
  // Colour tells missions apart only for normal blocks. Other kinds are stored under NONE, so
  // asking for the same ID in two colours leads to one entry.
  EColor key = iD == EID::NORMAL ? color : EColor::NONE;
  for (const auto& e : entries) {
    if (!e || e->missionInfo.eID != iD || e->missionInfo.eColor != key) continue;
    // For an existing mission the count replaces the old one and is not added to it; 0 removes the
    // mission.
    if (missionCount != 0)
      e->SetMissionCount(missionCount);
    else
      Remove(*e);
    // Leaving at once is necessary after Remove, which erases from entries and so invalidates this
    // loop's iterator.
    return;
  }
  // Reached only when no entry matched, so there is nothing to remove and an empty mission is not
  // created.
  if (missionCount == 0) return;
  GameObject* parent = _viewPort.get();
  GameObject* go = engine::Instantiate(MissionInfoTemplate, parent ? &parent->transform() : &transform());
  EditorMissionStatus* entry = go ? go->GetComponent<EditorMissionStatus>() : nullptr;
  if (!entry) {
    engine::Log::Warning("editor: no template " + MissionInfoTemplate);
    return;
  }
  // DestroyMission works through this reference; without it the entry could not remove itself from
  // the list.
  entry->controller = engine::Ref<EditorMissionListController>(this);
  entry->MissionSetting(std::move(sprite), iD, key, missionCount);
  entries.emplace_back(entry);
  Layout();
}

void EditorMissionListController::Remove(EditorMissionStatus& entry) {
  // Taken off the list before being destroyed, so neither Layout nor GetMissions meets the
  // destroyed entry.
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const auto& e) { return e.get() == &entry; }),
                entries.end());
  engine::Destroy(entry.gameObject());
  Layout();
}

void EditorMissionListController::Layout() {
  std::vector<GameObject*> objs;
  for (const auto& e : entries)
    if (e) objs.push_back(&e->gameObject());
  LayoutEntries(objs, 44);
}
