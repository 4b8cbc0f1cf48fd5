/*
 * Gives three popups one life cycle: Start runs the popup's own OnPopupSetting, and the back key
 * goes to its OffPopupSetting, so a back press leaves by the same route as other callers of that
 * method. Each class has a static RegisterTemplate of its own, apart from the instance methods.
 */
#pragma once
// The lobby's outward screens: the rate-us question, the other title's page and the quit confirmation.
#include "play/PopupSetting.h"

class RateUsPopup : public PopupSetting {
 public:
  void OnClickReview();
  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  static void RegisterTemplate();

 protected:
  void Start() override { OnPopupSetting(); }
};

class MoreGamePopup : public PopupSetting {
 public:
  void OnClickKelvarro();
  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  static void RegisterTemplate();

 protected:
  void Start() override { OnPopupSetting(); }
};

class GameExitPopup : public PopupSetting {
 public:
  void OnClickGameExit();
  void OnClickMoreGame();
  void EndBannerExit();
  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  static void RegisterTemplate();

 protected:
  void Start() override { OnPopupSetting(); }
};
