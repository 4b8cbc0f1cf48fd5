/*
 * Holds its toggles as references that may go empty, and loops over copied lists of the live ones,
 * so a callback that joins or leaves the group does not upset a loop in progress.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& r : toggles_)
    if (Toggle* t = r.get()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

// Does not look at allowSwitchOff, which is checked in Toggle::OnPointerClick.
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  for (Toggle* t : toggles()) {
    if (sendCallback) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle& t) {
  Ref<Toggle> r(&t);
  // Joining twice keeps one entry.
  if (std::find(toggles_.begin(), toggles_.end(), r) == toggles_.end()) toggles_.push_back(r);
}

void ToggleGroup::UnregisterToggle(Toggle& t) {
  Ref<Toggle> r(&t);
  // Entries that have gone empty are swept out here too.
  std::erase_if(toggles_, [&](const Ref<Toggle>& x) { return x == r || !x; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  for (Toggle* t : toggles()) {
    if (t == &on || !t->isOn()) continue;
    if (notify) t->SetIsOn(false);
    else t->SetIsOnWithoutNotify(false);
  }
}

}  // namespace engine::ui
