#pragma once
// At most one toggle of the group is on; with allowSwitchOff false, the one that is on stays on when clicked.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool a) { allowSwitchOff_ = a; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);

  // Kept up by Toggle::SetGroup.
  void RegisterToggle(Toggle& t);
  void UnregisterToggle(Toggle& t);
  // A toggle of the group turns on: every other one goes off first (notified unless `notify` is false).
  void NotifyToggleOn(Toggle& t, bool notify);
  std::vector<Toggle*> toggles() const;

 private:
  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine::ui

namespace engine {
using ui::ToggleGroup;
}
