#pragma once
// An on/off switch. onValueChanged fires only on a real change, never from SetIsOnWithoutNotify. In a group the
// toggle that was on goes off (and is notified) first; clicking the one that is on does nothing unless the group
// allows switching off. The graphic (the check mark) is shown while on.
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  ~Toggle() override;
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);

  Event<bool> onValueChanged;
  void OnPointerClick() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

}  // namespace engine::ui

namespace engine {
using ui::Toggle;
}
