#pragma once
// Clips the drawing and the raycasts of its children to its own rectangle.
#include "engine/core/Component.h"

namespace engine::ui {

class RectMask : public Component {};

}  // namespace engine::ui

namespace engine {
using ui::RectMask;
}
