#pragma once
// The pieces' animators: one state machine shared by every piece template, with the hint's nudge, the hit
// shake and the pop of a fresh special, and room for kinds whose animations end in an event the piece
// waits for (the fizz's blast, the chameleon's colour change). Every clip animates the "Picture" child,
// so the piece's own position stays the board's.
//
// Reactions never cut each other off: a trigger set while one plays waits until the piece is back at
// rest, so an event at the end of a kind's own state always comes.
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {
class Animator;
class GameObject;
}
class GameBlock;

namespace PieceAnimation {
inline constexpr const char* kPicture = "Picture";
inline constexpr float kRestScale = 0.8f;   // the art's scale on a cell
// The chameleon's colour overlay on its picture: the colour it shows and the colour it turns to.
inline constexpr const char* kChameleonOverlay = "ColourOverlay";
inline constexpr const char* kChangeColour = "ChangeColor";
inline constexpr const char* kNextColour = "NextColor";
inline constexpr int kHintSound = 26;       // sound code of the hint's nudge
inline constexpr float kSlideSeconds = 1.0f;  // fresh lava oozing in from its neighbour

// The shared states: "Idle" (entry), "Hint" (left at once on "Move"), the reactions and "Settle".
engine::AnimatorController Base();
// Adds a reaction: from rest, `trigger` plays `clip`, then the piece settles back to rest.
void AddReaction(engine::AnimatorController& controller, const std::string& trigger, engine::AnimationClip clip);
// The controller of a template name: the kinds with states of their own get theirs, every other the base.
std::shared_ptr<const engine::AnimatorController> ControllerFor(const std::string& templateName);

// Short clips on the picture, each ending at rest.
engine::AnimationClip Wobble(std::string name, float seconds, float degrees);
engine::AnimationClip Pulse(std::string name, float seconds, float peakScale);

// The animator and the sound relay on a piece template's root, handed to the piece.
engine::Animator& Attach(engine::GameObject& root, GameBlock& piece, const std::string& templateName);
}  // namespace PieceAnimation
