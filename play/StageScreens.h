#pragma once
// What the stage play shows on top of the board: the display's warnings and popups, the stage-end screens
// and the tutorial hand. The in-stage display registers itself with the stage manager; without one (a
// headless board, a test) the stage manager only notes each request.
class StageScreens {
 public:
  virtual ~StageScreens() = default;
  virtual void ShowFiveCountPopup() {}
  virtual void ShowComboPopup(int comboCount) {}
  virtual void ShowShufflePopup() {}
  // The continue offer; `count` is how many offers the stage has made before.
  virtual void ShowFailPopup(int count) {}
  // The result popup with `stars` (0 shows as 1).
  virtual void ShowClearPopup(int stars) {}
  // The fail result, without an offer.
  virtual void ShowMissionFail() {}
  virtual void ShowVictoryPopup() {}
  // The extra-moves popup: 0 after a continue, 1 after the start-of-stage video.
  virtual void ShowAddMoveCountPopup(int type) {}
  virtual void SetSkipText(bool show) {}
  virtual void HideHand() {}
};
