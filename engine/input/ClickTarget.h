#pragma once
// Where a scripted click on a named object lands.
#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// Screen px (y up) of the centre of the first active object named `name`: a UI object's rectangle centre,
// otherwise its collider's (or its own) position through the camera that draws its layer. Nullopt when no
// active object bears the name or no camera shows a world object.
std::optional<Vector2> ScreenCentreOf(std::string_view name);

}  // namespace engine
