/*
 * Passes a pointer click on to the listeners of an event, nothing more.
 */
#pragma once
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
 public:
  Event<> onClick;
  void OnPointerClick() override { onClick.Invoke(); }
};

}  // namespace engine::ui

namespace engine {
using ui::Button;
}
