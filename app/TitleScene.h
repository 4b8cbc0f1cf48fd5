#pragma once
// Placeholder start scene until the game's own scenes are registered: the title on a dark field.
inline constexpr const char* kTitleScene = "Title";

void RegisterTitleScene();
// A camera that shows the 9×9 board (0.8 units a cell) across the 540 px width.
void MakeBoardCamera();

namespace engine {
class GameObject;
}
// Outlined gold heading text at height y.
engine::GameObject& MakeHeading(const char* name, const char* text, float y, int fontSize);
