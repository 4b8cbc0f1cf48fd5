#include "play/PopupSetting.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace {
std::string ClassName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}

// Every popup says when it comes up and when it goes, so a scripted run can be read from its log.
const int kPopupLog = engine::AddLifecycleListenerFor<PopupSetting>([](engine::Component& c, engine::Lifecycle what) {
  auto* popup = engine::detail::As<PopupSetting>(&c);  // asked on every enable and disable: the cached answer
  if (!popup) return;
  engine::Log::Info(std::string(what == engine::Lifecycle::Disabled ? "popup close " : "popup open ") +
                    ClassName(typeid(*popup)));
});
}  // namespace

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
