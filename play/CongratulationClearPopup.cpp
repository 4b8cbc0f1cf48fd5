/*
 * Plays the victory ceremony, driven by events from its animation. Opening it marks the stage as
 * cleared at the popup host; StartCeremony then starts the bonus bombs and allows the skip, which
 * SkipConnecter passes on from a touch. The two skip flags make the order matter: a touch before
 * StartCeremony is dropped and does not count as the one skip.
 */
#include "play/CongratulationClearPopup.h"

#include "blocks/BlockManager.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "play/LogicManager.h"
#include "play/PopupManager.h"
#include "play/StageManager.h"
#include "play/WaitUserInputLogic.h"

CongratulationClearPopup::CongratulationClearPopup() {
  BindEvent("OnSfxFirePlay", &CongratulationClearPopup::OnSfxFirePlay);
  BindEvent("OnBraboPlay", &CongratulationClearPopup::OnBraboPlay);
  BindEvent("StartCeremony", &CongratulationClearPopup::StartCeremony);
}

void CongratulationClearPopup::OnPopupSetting() {
  if (PopupManager* host = PopupManager::Find()) {
    host->SetNotchHighlight(true);
    // Closing lowers the notch highlight but leaves this flag set.
    host->SetIsStageClear(true);
  }
}

void CongratulationClearPopup::OffPopupSetting() {
  if (closed_) return;
  closed_ = true;
  if (PopupManager* host = PopupManager::Find()) host->SetNotchHighlight(false);
  // With an Animator only the End trigger is fired here and the object lives on for its closing
  // clip; without one it is destroyed at once.
  if (auto* anim = GetComponent<engine::Animator>())
    anim->SetTrigger("End");
  else
    engine::Destroy(gameObject());
}

void CongratulationClearPopup::OnSfxFirePlay() {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->ClearFirework);
}

void CongratulationClearPopup::OnBraboPlay() {
  if (SoundManager* sound = SoundManager::GetInstance()) {
    sound->Play(sound->ClearBravo);
    sound->Play(sound->ClearStar);
  }
}

void CongratulationClearPopup::StartCeremony() {
  isSkipAble = true;
  if (StageManager* stage = StageManager::GetInstance()) stage->SetSkipText(true);
  // The turn machine is put into its waiting state before the bonus bombs are started.
  if (LogicManager* logic = LogicManager::GetInstance()) logic->Change<LogicStates::WaitUserInputLogic>();
  if (BlockManager* blocks = BlockManager::GetInstance()) blocks->ShowClearBomb();
}

void CongratulationClearPopup::TouchSkipScreen() {
  if (!isSkipAble || isSkipButtonTouch) return;
  isSkipButtonTouch = true;
  if (StageManager* stage = StageManager::GetInstance()) stage->SkipClearBomb();
}

bool SkipConnecter::OnPointerDown(const engine::PointerEvent&) {
  if (CongratulationClearPopup* popup = clearPopup.get()) popup->TouchSkipScreen();
  return true;
}
