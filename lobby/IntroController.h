#pragma once
// The lobby's intro overlay, shown once per run: settles the display language and the Korean terms
// consent on a first run, opens with an animation, waits for Play, then closes and offers the weekly bonus.
// Entered again later in the run (back from a stage) it hides at once.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PopupManager;

class IntroController : public engine::Component {
 public:
  IntroController();

  engine::Ref<PopupManager> _popupManager;
  engine::Ref<engine::GameObject> _activeParnetObject;  // hidden when the intro is done
  engine::Ref<engine::GameObject> _weeklyPop;           // the weekly popup the intro holds
  bool _isFirst = false;        // the terms popup is open and the intro waits for the consent
  bool _openStart = false;      // the opening animation has been triggered
  bool _onClickButton = false;  // Play has been pressed

  // Bound to the Play button; acts once.
  void OnClickPlay();
  // Animation event at the end of the closing clip.
  void OffActive();
  void CheckWeelyBonus();

  // The intro's number for a system language when the profile holds none; 0 for one outside the table.
  static int LanguageForSystem(const std::string& systemLanguage);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Sequence FrontBannerShow();
  void Trigger(const char* name);
  bool weeklyFromPlay_ = false;  // _weeklyPop came from the host's own daily check
};
