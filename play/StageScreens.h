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
  virtual void ShowFailPopup() {}
  virtual void ShowClearPopup() {}
  virtual void ShowVictoryPopup() {}
  virtual void HideHand() {}
  // The bonus missiles, one per move left; true when the screens run them and set BonusBombSettingEnd
  // themselves at the end.
  virtual bool ShowBonusBomb() { return false; }
};
