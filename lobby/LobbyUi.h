#pragma once
// Small builders shared by the lobby's popup templates: a dimmed root, a panel, texts, pictures and buttons.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace lobbyui {

using engine::GameObject;
using engine::Vector2;

// The popups' coordinates and font sizes are written for a 540 x 960 screen while the lobby's canvas works in
// units of a 1080 x 1920 reference: a builder holding a PopupUnits scales them by 2 (MakeAt, MakeText, U).
float Unit();
class PopupUnits {
 public:
  PopupUnits();
  ~PopupUnits();

 private:
  float before_;
};
inline Vector2 U(Vector2 v) { return {v.x * Unit(), v.y * Unit()}; }

// Full-screen root with the dimmer, as every popup of the host has.
void MakeRoot(GameObject& root);
// A child rect spanning anchors (lo, hi) of its parent.
GameObject& MakeRect(const char* name, GameObject& parent, Vector2 lo, Vector2 hi);
// A child rect of `size` px centred `pos` px from its parent's centre (moved later through its transform).
GameObject& MakeAt(const char* name, GameObject& parent, Vector2 pos, Vector2 size);
engine::ui::Image& MakeImage(const char* name, GameObject& parent, const char* sprite, Vector2 lo, Vector2 hi);
// The game's logo, in the version of the display language where it has its own.
engine::ui::Image& MakeLogo(GameObject& parent, Vector2 lo, Vector2 hi);
engine::ui::Text& MakeText(const char* name, GameObject& parent, Vector2 lo, Vector2 hi, int fontSize,
                           std::string text = {});
// A text that shows a localisation term.
engine::ui::Text& MakeTerm(const char* name, GameObject& parent, Vector2 lo, Vector2 hi, int fontSize,
                           std::string term);
// A button with an optional label; `onClick` runs when it is pressed.
engine::ui::Button& MakeButton(const char* name, GameObject& parent, const char* sprite, Vector2 lo, Vector2 hi,
                               std::string label, std::function<void()> onClick);
// A switch drawn with the on/off toggle pictures; `changed` runs on a real change.
engine::ui::Toggle& MakeToggle(const char* name, GameObject& parent, Vector2 lo, Vector2 hi,
                               std::function<void(bool)> changed);

}  // namespace lobbyui
