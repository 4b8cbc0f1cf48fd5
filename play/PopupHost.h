#pragma once
// The doors the in-stage display opens popups through. The popup host implements them; a stage played
// without one (a test, a bare scene) opens nothing.
#include <string>

class PopupHost {
 public:
  virtual ~PopupHost() = default;
  virtual void OnCongratulationClear() {}
  virtual void OnMissionClear(int stars, int type) {}
  virtual void OnBuyToRemainMove(int count) {}
  virtual void OnMissionFail() {}
  virtual void OnClickMovePlus(int type) {}
  virtual void OnClickUseItem(int item) {}
  virtual void OnClickBuyItem(int item) {}
  virtual void OnShufflePop() {}
  virtual void OnComboPop(int count) {}
  virtual void OnBackKey() {}
  virtual void CallLoadingTutorialPop(const std::string& scene, int image) {}
  virtual void OnMoveWarring() {}
};
