#include "play/PopupSetting.h"

#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

PopupSetting::PopupSetting() { BindEvent("PopupCloseEnd", &PopupSetting::PopupCloseEnd); }

void PopupSetting::PopupCloseEnd() { engine::Destroy(gameObject()); }

void PopupSetting::OnButtonClick() {
  if (SoundManager* sound = SoundManager::GetInstance()) sound->Play(sound->ButtonPush);
}

void PopupSetting::CloseWithAnimation() {
  if (auto* anim = GetComponent<engine::Animator>())
    anim->SetTrigger("Off");
  else
    engine::Destroy(gameObject());
}
