/*
 * Builds small animator controllers in code and attaches the components that fit canvases and
 * cameras to the safe area. Each function works on the objects handed to it and keeps no state of
 * its own, so it belongs in scene building, once per object, as every call adds components again.
 */
#include "play/HudEffects.h"

#include "effects/AnimEventListener.h"
#include "effects/CameraPropertyOverrider.h"
#include "effects/CanvasPropertyOverrider.h"
#include "effects/SafeAreaController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "play/PopupWidgets.h"

using namespace PopupWidgets;

namespace HudEffects {

void ShineNowAndThen(GameObject& button) {
  // The shine needs a picture to work on; a button without children gets no shine, listener or
  // animator.
  if (button.transform().childCount() == 0) return;
  Shine(button.transform().GetChild(0)->gameObject());
  button.AddComponent<AnimEventListener>();
  auto ctl = std::make_shared<AnimatorController>("BoosterIdle");
  // The clip moves nothing and exists for its event: with a length of 4 and a loop, "ShineItem"
  // comes at 2, 6, 10 and so on.
  AnimationClip idle("Idle", 4, true);
  idle.AddEvent(2, "ShineItem");
  ctl->AddState("Idle", std::move(idle));
  ctl->SetEntry("Idle");
  Animate(button, ctl);
}

engine::Animator& MoveCounterAnimator(GameObject& counter) {
  auto ctl = std::make_shared<AnimatorController>("MoveCount");
  ctl->AddParameter("Warring", AnimatorParamType::Trigger);
  ctl->AddState("Idle", 1, true);
  AnimationClip pulse("Warring", 0.9f, false);
  // Two beats up to 1.3 times the size, at 0.15 and 0.45, then a rest at normal size from 0.6 to
  // 0.9. It starts and ends at 1, so entering and leaving cause no jump.
  pulse.AddTrack("", TrackProperty::Scale,
                 AnimationCurve({{0, 1}, {0.15f, 1.3f}, {0.3f, 1}, {0.45f, 1.3f}, {0.6f, 1}, {0.9f, 1}}));
  ctl->AddState("Warring", std::move(pulse));
  // The trigger name must stay "Warring", as GameUI::ShowFiveCountAnim sets it by that string. The
  // way back to "Idle" has no condition and is taken once the pulse has played through.
  ctl->AddTransition("Any", "Warring", {{"Warring", ConditionMode::If, 0}}, -1, false);
  ctl->AddTransition("Warring", "Idle", {}, 1.0f);
  ctl->SetEntry("Idle");
  return Animate(counter, ctl);
}

void FitSafeArea(GameObject& rootCanvas, GameObject& safeCanvas) {
  safeCanvas.AddComponent<CanvasPropertyOverrider>();
  // Every frame: a window resize moves the safe area.
  rootCanvas.AddComponent<SafeAreaController>().UpdateTimming =
      static_cast<int>(AreaUpdateTiming::Awake) | static_cast<int>(AreaUpdateTiming::Update);
}

void FitCamera(GameObject& camera) {
  auto& cam = camera.AddComponent<CameraPropertyOverrider>();
  cam.isSafeAreaCamera = true;
  cam.useFullSize = true;
  auto& fit = camera.AddComponent<SafeAreaController>();
  fit.ControlType = SafeAreaMethodType::CameraBased;
  fit.UpdateTimming = static_cast<int>(AreaUpdateTiming::Awake) | static_cast<int>(AreaUpdateTiming::Update);
}

}  // namespace HudEffects
