/*
 * Builds popups in code from sprites, labels, buttons and an open/close animation. Root stretches
 * the popup's object over its parent and returns a centred "Panel" child, to which the other
 * builders can add their parts. PopupController drives that child by name and ends its closing
 * clip with PopupCloseEnd, the event on which PopupSetting destroys the popup. Animate then
 * attaches the controller, which has to sit on the popup's own object, where CloseWithAnimation
 * looks for the animator.
 */
#include "play/PopupWidgets.h"

#include <algorithm>

#include "effects/ShiningItem.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace PopupWidgets {
namespace {
// Both anchors sit at the parent's centre, so pos is an offset from there and size is the plain
// width and height. The object must already have a RectTransform, as the pointer is used
// unchecked.
engine::ui::RectTransform& Place(GameObject& go, Vector2 pos, Vector2 size) {
  auto* rt = go.GetComponent<engine::ui::RectTransform>();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return *rt;
}
}  // namespace

// Anchors at opposite corners with a zero size delta make the root follow its parent's size. The
// dimmer goes on the root itself, so it covers that whole area behind the panel.
GameObject& Root(GameObject& root, Vector2 panelSize, const char* panelSprite, bool dim) {
  auto* rt = root.GetComponent<engine::ui::RectTransform>();
  if (!rt) rt = &root.AddComponent<engine::ui::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  if (dim) {
    auto& dimmer = root.AddComponent<engine::ui::Image>();
    dimmer.SetSprite(engine::Resources::LoadSprite("UI/Dimmer"));
  }
  // The name is part of the contract: the scale tracks in PopupController address "Panel".
  GameObject& panel = engine::ui::CreateUiObject("Panel", &root);
  Place(panel, {0, 0}, panelSize);
  auto& image = panel.AddComponent<engine::ui::Image>();
  image.SetSprite(engine::Resources::LoadSprite(panelSprite));
  image.SetRaycastTarget(false);
  return panel;
}

engine::ui::Image& Image(const std::string& name, GameObject& parent, const char* sprite, Vector2 pos, Vector2 size) {
  GameObject& go = engine::ui::CreateUiObject(name, &parent);
  Place(go, pos, size);
  auto& image = go.AddComponent<engine::ui::Image>();
  // A null sprite is allowed here and leaves the image without one; MakeButton and Root load
  // theirs unconditionally.
  if (sprite) image.SetSprite(engine::Resources::LoadSprite(sprite));
  image.SetRaycastTarget(false);
  return image;
}

engine::ui::Text& Label(const std::string& name, GameObject& parent, const std::string& text, Vector2 pos, Vector2 size,
                        int fontSize) {
  GameObject& go = engine::ui::CreateUiObject(name, &parent);
  Place(go, pos, size);
  auto& label = go.AddComponent<engine::ui::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(engine::TextAnchor::MiddleCenter);
  label.SetRaycastTarget(false);
  go.AddComponent<engine::ui::Outline>().SetEffectDistance({2, -2});
  return label;
}

engine::ui::Button& MakeButton(const std::string& name, GameObject& parent, const char* sprite, Vector2 pos, Vector2 size,
                               const std::string& caption, std::function<void()> click) {
  GameObject& go = engine::ui::CreateUiObject(name, &parent);
  Place(go, pos, size);
  // Unlike in Image, the raycast target is not switched off, since this graphic has to receive the
  // press. The caption's is off, so it doesn't catch the press instead.
  go.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite(sprite));
  auto& button = go.AddComponent<engine::ui::Button>();
  // The caption fills the button and its font is 42% of the height, cut to a whole number: a
  // height of 90 gives 37.
  if (!caption.empty()) Label("Caption", go, caption, {0, 0}, size, static_cast<int>(size.y * 0.42f));
  if (click) button.onClick.Add(go, std::move(click));
  return button;
}

// closeTrigger names both the trigger parameter and the closing state. A popup that closes through
// CloseWithAnimation needs "Off" here, the trigger that method sets.
std::shared_ptr<const engine::AnimatorController> PopupController(const std::string& name, float openLength,
                                                                  std::vector<TimedEvent> openEvents,
                                                                  const std::string& closeTrigger, float closeLength,
                                                                  std::vector<std::string> closeEvents) {
  auto ctl = std::make_shared<engine::AnimatorController>(name);
  ctl->AddParameter(closeTrigger, engine::AnimatorParamType::Trigger);
  engine::AnimationClip open("Open", openLength, false);
  // The panel grows from 0.6 to full size in at most a quarter second: an openLength of 0.4 scales
  // for 0.25, one of 0.15 for 0.15. The rest of the clip leaves time for openEvents.
  open.AddTrack("Panel", engine::TrackProperty::Scale,
                engine::AnimationCurve::EaseInOut(0, 0.6f, std::min(openLength, 0.25f), 1));
  for (const TimedEvent& e : openEvents) open.AddEvent(e.time, e.function);
  ctl->AddState("Open", std::move(open));
  ctl->AddState("Idle", 1, true);
  engine::AnimationClip close("Close", closeLength, false);
  close.AddTrack("Panel", engine::TrackProperty::Scale, engine::AnimationCurve::EaseInOut(0, 1, closeLength, 0.4f));
  // The events just before the end, so that they fire before the clip holds its last frame.
  for (const std::string& e : closeEvents) close.AddEvent(closeLength * 0.95f, e);
  // Added after the caller's closeEvents at the same moment; with a closeLength of 0.4 that is
  // 0.38. Without it the popup would shrink but stay on the stack.
  close.AddEvent(closeLength * 0.95f, "PopupCloseEnd");
  ctl->AddState(closeTrigger, std::move(close));
  ctl->AddTransition("Open", "Idle", {}, 1.0f);
  // Starting from "Any" lets a popup be closed while it is still opening, not just from Idle.
  ctl->AddTransition("Any", closeTrigger, {{closeTrigger, engine::ConditionMode::If, 0}}, -1, false);
  ctl->SetEntry("Open");
  return ctl;
}

engine::Animator& Animate(GameObject& go, std::shared_ptr<const engine::AnimatorController> controller) {
  auto& anim = go.AddComponent<engine::Animator>();
  anim.SetController(std::move(controller));
  return anim;
}
ShiningItem& Shine(GameObject& go) {
  auto& shine = go.AddComponent<ShiningItem>();
  // The material is fetched by name as a shared one, so changing its properties through one item
  // would show on the others.
  shine.imageMaterial = engine::Material::Shared("Shine");
  return shine;
}

}  // namespace PopupWidgets
