#pragma once
// Builds each frame's draw list in the draw phase and hands it to the backend; steps particles in phase 8.
// Cameras draw in depth order; within a camera renderers sort by layer, order, larger z first, then creation.
#include <functional>

#include "engine/render/DrawList.h"

namespace engine {

struct RenderSystem {
  // Hooks into the frame loop once; later calls do nothing.
  static void Install();
  // The list for the current scene as it stands (what the draw phase stores as DrawList::last()).
  static DrawList Build();
  // Drawn after every camera, in registration order (screen-space layers such as the UI).
  static int AddOverlay(std::function<void(DrawList&)> pass);
  static void RemoveOverlay(int id);
};

}  // namespace engine
