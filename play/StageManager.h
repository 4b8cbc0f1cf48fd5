#pragma once
// The progress of one stage run: which stage, its moves, block mix and missions.
#include <optional>
#include <vector>

#include "core/BlockInfo.h"
#include "core/EColor.h"
#include "core/EDirection.h"
#include "core/EID.h"
#include "core/ETutorialCondition.h"
#include "core/EUseItem.h"
#include "core/Singleton.h"
#include "engine/Math.h"
#include "engine/core/Ref.h"
#include "play/MissionKind.h"
#include "play/StageInfo.h"
#include "play/StageScreens.h"

namespace engine {
class GameObject;
class Transform;
}
class GameUI;
class TutorialController;

class StageManager : public Singleton<StageManager> {
 public:
  static inline int StageNumber = 0;     // the stage being played or last entered; 0 until one is entered
  static inline int TotalStage = 1100;
  static inline int CollectAnimCount = 0;

  int PreScore = 0;
  int PreMoveCount = 0;
  int ComboCount = 0;
  bool IsSkipOn = false;
  bool IsSkipAble = false;
  bool isEditorMode = false;
  std::vector<int> uiMissionCounts;
  StageInfo stageInfo;
  int maxScore = 0;
  float maxScoreCache = 0;
  int star1Score = 0, star2Score = 0, star3Score = 0;
  int BeforeStars = 0;      // stars held for this stage before the run
  int scoreLevel = 0;       // stars the score has reached, 0 to 3; only rises
  int stageFailNumber = 0;  // continue offers made so far
  int ClearMoveCount = 0;   // moves left when the stage was won
  engine::Ref<GameUI> gameUI;  // the heads-up display; none in a bare board
  // Kinds whose collection flies an icon to the display.
  std::vector<EID> collectIDs;

  bool IsEditorMode() const { return isEditorMode; }
  void SetEditorMode(bool value) { isEditorMode = value; }

  // Reads the stage record (the test map in the editor) into moves, block mix and missions; empty mission slots
  // are skipped. Without a record the stage keeps 0 moves, no mix and no missions.
  void GameStart();

  // A new block from the mix (see StageInfo::GetRandomBlock); nothing for an empty mix.
  std::optional<BlockInfo> GetBlockInfo() const;
  std::optional<BlockInfo> GetNormalBlockInfo() const;
  int GetBlockColorCount() const { return stageInfo.GetColorCount(); }
  // Mission state: a mission of the kind exists; one of the kind is done; every mission is done.
  bool IsMissionBeing(EID id) const {
    for (const MissionKind& m : stageInfo.missions)
      if (m.ID == id) return true;
    return false;
  }
  bool IsMissionClear(EID id) const {
    for (const MissionKind& m : stageInfo.missions)
      if (m.ID == id && m.count <= 0) return true;
    return false;
  }
  bool IsStageClear() const {
    for (const MissionKind& m : stageInfo.missions)
      if (m.count > 0) return false;
    return true;
  }
  // The live mission list with the counts still to collect.
  std::vector<MissionKind>& GetMissions() { return stageInfo.missions; }

  // Called by the pieces; each score number and collected piece is also noted, so a run without a display can
  // be followed.
  struct ScoreText {
    int score;
    engine::Vector2Int matrix;
    EColor color;
  };
  struct Collected {
    EID id;
    EColor color;
  };
  std::vector<ScoreText> shownScoreTexts;
  std::vector<Collected> collectedMissions;
  void AddScore(int score);
  void ShowScoreText(int score, engine::Vector2Int matrix, EColor color);
  // One piece of a mission kind collected at startTransform; `value` picks the icon of colourless kinds.
  void CollectMission(EID id, EColor color, engine::Transform* startTransform, int value);
  // A flying mission icon has landed on slot `index`.
  void CollectMovingMissionItem(int index);
  // The icon flight to slot `index`; without a flight container the icon lands at once.
  void ShowCollectBlockAnim(EID id, EColor color, engine::Transform* startTransform, int index, int value);
  // One extra move, from the extra-moves popup; the start-of-stage bonus opens that popup.
  void AddPreMoveCount();
  void AddStartMoveCount();

  // The star and score bar step: at most one more star per call.
  void SetScoreUI();
  // The whole display: stage number, score, moves, mission slots, booster counts, then the star step.
  void SetUI();
  // The editor stops a test play: no icons in flight, no bonus sequence, no stage, nothing left on the display.
  void Clear();
  // The bar fill for a score at a star level; 0 to 1.
  static float ScoreBarFill(int level, float share);

  // The booster chosen in the item bar; NONE when none.
  EUseItem SelectItem = EUseItem::NONE;
  // The display's booster button `item` (1 to 4): choose, change, cancel, or buy when none is held.
  void ClickItemButton(int item);
  void CancelItem();
  void CloseItemPopup();
  void ShowReward_PlayAdButton();

  // The guided tutorial of the stage; none in a bare board, and then every question answers "no tutorial".
  engine::Ref<TutorialController> tutorialController;
  void TutorialStart();
  bool TutorialCheck() const;
  void TutorialConditionClear(ETutorialCondition condition);
  bool IsTutorialActive() const;
  void TutorialEnd();
  void SetHandStatusExternal(bool value);
  bool IsSwapAbleInTuto(engine::Vector2Int position, EDirection direction) const;
  // Stage-end flags: the move warning shown, the victory under way, the bonus missiles set, the bonus bombs
  // fired, the result shown (the turn machine then idles).
  bool IsShowFiveCount = false;
  bool VictoryLogicShow = false;
  bool BonusBombSettingEnd = false;
  bool VictoryPopupShow = false;
  bool GameClear = false;

  // A stage starts: no icons in flight, an empty stage, every stage-end flag down.
  void Init();
  // One counted player move.
  void Move();
  // The combo of the move is over.
  void ComboEnd();
  // The visible sub-map of a multi-map stage is done, judged on the first mission's kind.
  bool IsMissionClearInPreMap() const;

  // The screens over the board; null when the scene has none. The owner clears it before it goes.
  StageScreens* screens = nullptr;
  // Each request also counted, so a run without screens can be followed.
  struct ScreenRequests {
    int fiveCount = 0, shuffle = 0, fail = 0, clear = 0, victory = 0, bonusBomb = 0, hideHand = 0;
  } requests;
  void ShowFiveCountPopup();
  void SetShufflePopup();
  // Out of moves with missions open: the continue offer for the offers made so far.
  void ShowFailPopup();
  // The result: progress saved, the popup with the stars reached (at least 1), "Stage_Clear" sent.
  void ShowClearPopup();
  // All missions done: the display's clear objects hide and the victory ceremony opens.
  void ShowVictoryPopup();
  // One more bonus sequence: each remaining move a missile every 0.1 s, then BonusBombSettingEnd.
  void ShowBonusBomb();
  // The player touched the ceremony: the moves left count as points and the result opens at once.
  void SkipClearBomb();
  void SetSkipText(bool show);
  // A continue offer paid with gold: the price follows stageFailNumber (500, 700, 900); too little gold only
  // counts the offer.
  void ContinueStage();
  // A continue earned by a reward video: the moves without gold or specials.
  void rewardContinue();
  // The board's reshuffle gave up: the fail result at once, without an offer.
  void GameOver();
  void MissionFail();
  void GiveUpStage();
  void HideHand();
  static int ContinuePrice(int failNumber) { return failNumber <= 0 ? 500 : failNumber == 1 ? 700 : 900; }

  int gameOverCount = 0;  // times the reshuffle gave up this stage

 private:
  engine::Sequence BonusSequence();
  // Where the bonus missiles leave from: the world point under the display's move counter.
  engine::Transform* MissileStart();
  engine::Ref<engine::GameObject> missileStart_;
};
