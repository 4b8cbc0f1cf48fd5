#pragma once
// The lobby's two list screens over the world map: the grid of stages and the shelves of stages, each with its
// scroll thumb, and the map's two buttons that show them. Both lists fill when the lobby starts; their screens are
// hidden until a button shows one.
namespace engine {
class GameObject;
}

struct StageListsUi {
  static void RegisterTemplates();
  // Places the two map buttons and the two screens as the next children of `canvas` (drawn in that order).
  static void Build(engine::GameObject& canvas);
};
