/*
 * Switches a toggle on or off: setters and clicks both end in Set, which settles the group first,
 * then its own state and graphic, then the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  // This toggle still reads as off here; the others go off through their own Set, which skips this
  // branch when turning off.
  if (on)
    if (ToggleGroup* g = group_.get()) g->NotifyToggleOn(*this, notify);
  isOn_ = on;
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
  group_ = group;
  if (!group) return;
  // Joining a group that already has one on keeps that one.
  if (isOn_ && group->AnyTogglesOn()) {
    // Written directly rather than through Set, so joining a group raises no onValueChanged.
    isOn_ = false;
    ShowGraphic();
  }
  group->RegisterToggle(*this);
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick() {
  if (isOn_) {
    ToggleGroup* g = group_.get();
    if (g && !g->allowSwitchOff()) return;
  }
  SetIsOn(!isOn_);
}

}  // namespace engine::ui
