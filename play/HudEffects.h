#pragma once
// The stage display's decorations: the boosters' shine, the move counter's warning pulse, the safe area.
namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace HudEffects {
// A booster button that shines its picture (its first child) now and then.
void ShineNowAndThen(engine::GameObject& button);
// The move counter's animator: "Warring" pulses the counter, then it rests.
engine::Animator& MoveCounterAnimator(engine::GameObject& counter);
// The scene's root canvas keeps its safe-area canvases inside the screen's safe area, and its cameras with them.
void FitSafeArea(engine::GameObject& rootCanvas, engine::GameObject& safeCanvas);
void FitCamera(engine::GameObject& camera);
}  // namespace HudEffects
