#pragma once
// The game scene's booster and tutorial parts: the four booster animations, the booster buttons' presses
// and the guided tutorial's overlay (dimmer, hand, text box, character, skip button).
class AnimationManager;
class GameUI;
class PopupManager;
class StageManager;
namespace engine {
class Transform;
}

void EnsureProfile();
void BuildBoosterAnimations(AnimationManager& am, engine::Transform* parent, PopupManager* host);
void BuildBoosterButtons(GameUI& ui);
void BuildTutorial(GameUI& ui, StageManager& stage);
// The strip over the screen's notch, dimmed with the tutorial and the popups, registered with the host.
void BuildNotchHighlight(PopupManager& host, StageManager& stage);
