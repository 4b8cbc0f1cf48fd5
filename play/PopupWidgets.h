#pragma once
// Small builders for the stage popups' templates: a dimmed full-screen root with a panel, images, texts,
// buttons, and the code-built animations the popups close and count through.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"

class ShiningItem;

namespace engine {
class GameObject;
class Animator;
namespace ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace PopupWidgets {
// The names every popup template uses.
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorController;
using engine::AnimatorParamType;
using engine::ConditionMode;
using engine::GameObject;
using engine::TrackProperty;
using engine::Vector2;

// The popup's root fills the screen over a dimmer; returns the centred panel of the given size.
GameObject& Root(GameObject& root, Vector2 panelSize, const char* panelSprite = "UI/Popup_Panel", bool dim = true);
engine::ui::Image& Image(const std::string& name, GameObject& parent, const char* sprite, Vector2 pos, Vector2 size);
engine::ui::Text& Label(const std::string& name, GameObject& parent, const std::string& text, Vector2 pos, Vector2 size,
                        int fontSize);
// A button with a picture and an optional caption; `click` runs on a press.
engine::ui::Button& MakeButton(const std::string& name, GameObject& parent, const char* sprite, Vector2 pos, Vector2 size,
                               const std::string& caption, std::function<void()> click);

// A shine sweep on the picture of `go`, through the shared shine material.
ShiningItem& Shine(GameObject& go);

// The popups' title colour.
inline const engine::Color kTitleColour{1, 0.95f, 0.75f, 1};

// A popup button: the press sound, then the action on the popup while it still exists.
template <class P>
engine::ui::Button& PopupButton(const std::string& name, GameObject& parent, const char* sprite, Vector2 pos,
                                Vector2 size, const std::string& caption, P& popup, void (P::*action)()) {
  engine::Ref<P> self(&popup);
  return MakeButton(name, parent, sprite, pos, size, caption, [self, action] {
    if (P* p = self.get()) {
      p->OnButtonClick();
      (p->*action)();
    }
  });
}

// Controllers built in code. A popup's own: an opening clip (events at times), then idle; any state goes to
// the closing clip on `closeTrigger`, which ends with `closeEvents` (PopupCloseEnd removes the popup).
struct TimedEvent {
  float time;
  std::string function;
};
std::shared_ptr<const engine::AnimatorController> PopupController(const std::string& name, float openLength,
                                                                  std::vector<TimedEvent> openEvents,
                                                                  const std::string& closeTrigger, float closeLength,
                                                                  std::vector<std::string> closeEvents);
engine::Animator& Animate(GameObject& go, std::shared_ptr<const engine::AnimatorController> controller);
}  // namespace PopupWidgets
