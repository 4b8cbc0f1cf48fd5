#pragma once
// Builds the lobby's world map, its theme list and the gold counter into the lobby's canvas, and registers the
// templates the map's pools and the theme list copy.
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
class DynamicWorldMap;
class SpriteContainer;

struct WorldMapUi {
  static constexpr int kThemeCount = 6;  // 6 x 200 stages reach the last stage, 1100
  static constexpr float kPageWidth = 1080, kPageHeight = 1920;

  static void RegisterTemplates();
  // The page pictures, one per theme, and the decorations' sprites by name (the layout editor shows the same).
  static std::vector<std::shared_ptr<const engine::Sprite>> ThemeSprites();
  static void AddDecorationSprites(SpriteContainer& store);
  // A stage button `size` units square: picture, stars under it, number, the press that starts the stage.
  static void BuildStageButton(engine::GameObject& root, float size);
  // Places the map, the theme list and the gold counter as the next children of `canvas` (drawn in that order).
  static DynamicWorldMap& Build(engine::GameObject& canvas);
};
