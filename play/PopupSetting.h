#pragma once
// Base of every popup the host stacks. The host calls these while the popup is a child of it.
#include "engine/core/Component.h"

class PopupSetting : public engine::Component {
 public:
  PopupSetting();
  // What the back key does while this popup is the top of the stack.
  virtual void PressedBackKey() = 0;
  // Set-up when the popup comes up.
  virtual void OnPopupSetting() = 0;
  // Closes the popup.
  virtual void OffPopupSetting() = 0;
  // Press feedback of the popup's buttons; plays ButtonPush when a SoundManager exists.
  virtual void OnButtonClick();

 protected:
  // End event of a closing clip: the popup goes.
  void PopupCloseEnd();
  // Kinds that close through an animation: trigger "Off" (the clip removes the object); without an animator, at once.
  void CloseWithAnimation();
};
