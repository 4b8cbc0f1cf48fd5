/*
 * Turns the start and end events of a booster's animation into the popup host's item-animation
 * flag, and does nothing while Manager is unset.
 */
#include "play/CashItemUseing.h"

#include "play/PopupManager.h"

void CashItemUseing::Awake() {
  BindEvent("StartItemAnimation", &CashItemUseing::StartItemAnimation);
  BindEvent("EndItemAnimation", &CashItemUseing::EndItemAnimation);
}

void CashItemUseing::StartItemAnimation() {
  if (PopupManager* m = Manager.get()) m->SetisItemAnimation(true);
}

void CashItemUseing::EndItemAnimation() {
  if (PopupManager* m = Manager.get()) m->SetisItemAnimation(false);
}
