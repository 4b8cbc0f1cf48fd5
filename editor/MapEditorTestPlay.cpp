// The editor's test play: the edited stage played in place with the real turn loop, and the unattended run
// that plays each stage a fixed number of times.
#include "blocks/BlockManager.h"
#include "board/TileManager.h"
#include "editor/EditorScenes.h"
#include "editor/EditorSelectPanels.h"
#include "editor/EditorToggleManager.h"
#include "editor/MapEditor.h"
#include "effects/AnimationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "play/EditorAutoMode.h"
#include "play/LogicManager.h"
#include "play/StageManager.h"

void MapEditor::ClickGameTest() {
  EditorToggleManager* hub = editorToggleManager.get();
  StageManager* sm = StageManager::GetInstance();
  if (!isTestStart) {
    isTestStart = true;
    if (hub) hub->isTest(true);
    for (auto& r : editUseObjects)
      if (engine::GameObject* go = r.get()) go->SetActive(false);
    ApplyData();
    testScreens_.attemptOver = false;
    if (sm) sm->screens = &testScreens_;
    engine::Log::Info("editor: test play of stage " + std::to_string(StageManager::StageNumber));
    if (LogicManager* lm = LogicManager::GetInstance()) lm->Init();
    TileManager* tm = TileManager::GetInstance();
    if (!tm || tm->tileDictionary.empty()) {
      // Nothing to play: the run must not wait for an end that never comes.
      engine::Log::Error("editor: stage " + std::to_string(StageManager::StageNumber) + " could not be played");
      EditorAutoModeControll::runFailed = true;
      if (EditorAutoModeControll::Recording()) testScreens_.ShowMissionFail();
    }
    return;
  }
  isTestStart = false;
  if (hub) hub->isTest(false);
  if (sm) sm->Clear();
  if (BlockManager* bm = BlockManager::GetInstance()) bm->Clear();
  if (TileManager* tm = TileManager::GetInstance()) tm->Clear();
  if (LogicManager* lm = LogicManager::GetInstance()) lm->Clear();
  if (AnimationManager* am = AnimationManager::GetInstance()) am->Clear();
  if (sm && sm->screens == &testScreens_) sm->screens = nullptr;
  if (EditorUI* ui = editorUI.get()) ui->GameEnd();
  if (hub) hub->SelectIDClear();
  for (auto& r : editUseObjects)
    if (engine::GameObject* go = r.get()) go->SetActive(true);
  engine::Log::Info("editor: test play stopped");
  if (EditorAutoModeControll::Recording()) AutoModeTestChange();
}

void MapEditor::ShowVictoryPopup() {
  if (EditorUI* ui = editorUI.get()) ui->ShowVictoryPopup();
}

void MapEditor::ShowFailPopup() {
  if (EditorUI* ui = editorUI.get()) ui->ShowFailPopUp();
}

void MapEditor::TestScreens::ShowVictoryPopup() {
  if (attemptOver) return;
  attemptOver = true;
  editor_.ShowVictoryPopup();
  if (!EditorAutoModeControll::Recording()) return;
  StageManager* sm = StageManager::GetInstance();
  EditorAutoModeControll::RecordClear(StageManager::StageNumber, sm ? sm->PreMoveCount : 0);
  editor_.AutoModeTestChange();
}

// Every way a test play can be lost ends here (no moves left, after a reshuffle, a board that cannot be
// reshuffled), so each records its fail and chains the next attempt.
void MapEditor::TestScreens::Fail() {
  if (attemptOver) return;
  attemptOver = true;
  editor_.ShowFailPopup();
  if (!EditorAutoModeControll::Recording()) return;
  EditorAutoModeControll::RecordFail(StageManager::StageNumber);
  editor_.AutoModeTestChange();
}

void MapEditor::AutoModeTestChange() { StartSequence(AutoModeTestSequence()); }

engine::Sequence MapEditor::AutoModeTestSequence() {
  co_await engine::WaitSeconds{1};
  for (const StageChallengeInfo& r : EditorAutoModeControll::_isChallengeInfo)
    if (r._isStage == StageManager::StageNumber && r._isChallenge_Count >= EditorAutoModeControll::TestCount) {
      ++StageManager::StageNumber;
      engine::SceneManager::LoadScene(kEditorScene);
      co_return;
    }
  co_await engine::WaitSeconds{1};
  ClickGameTest();
}
