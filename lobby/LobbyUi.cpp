/*
 * Builds lobby UI objects in code. Apart from MakeRoot, which dresses an object it is given, the
 * builders create a child under a parent, place it, add a component and return a reference for
 * further setup. They stand on one another: a button is a rect plus an image, a Button and perhaps
 * a text. One shared factor, raised while a PopupUnits lives, scales font sizes and the pixel
 * values of MakeAt; anchors are fractions of the parent and stay unscaled.
 */
#include "lobby/LobbyUi.h"

#include "effects/BISpriteChanger.h"
#include "engine/io/Resources.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace lobbyui {

namespace {
float gUnit = 1;
}
float Unit() { return gUnit; }
// Keeps the old factor for the destructor, so holders may nest: an inner one saves 2 and puts back
// 2, the outer one puts back 1. Under a holder, font size 26 becomes 52.
PopupUnits::PopupUnits() : before_(gUnit) { gUnit = 2; }
PopupUnits::~PopupUnits() { gUnit = before_; }

void MakeRoot(GameObject& root) {
  auto* rt = root.GetComponent<engine::ui::RectTransform>();
  // An object that came with a RectTransform keeps it; a second one is not added.
  if (!rt) rt = &root.AddComponent<engine::ui::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  root.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/Dimmer"));
}

GameObject& MakeRect(const char* name, GameObject& parent, Vector2 lo, Vector2 hi) {
  GameObject& go = engine::CreateUiObject(name, &parent);
  auto* rt = go.GetComponent<engine::ui::RectTransform>();
  rt->SetAnchors(lo, hi);
  rt->SetSizeDelta({0, 0});  // exactly the anchored span
  return go;
}

GameObject& MakeAt(const char* name, GameObject& parent, Vector2 pos, Vector2 size) {
  GameObject& go = engine::CreateUiObject(name, &parent);
  auto* rt = go.GetComponent<engine::ui::RectTransform>();
  // With both anchors on the centre, the size delta is the whole size: 120 x 120 gives 240 x 240
  // under a PopupUnits and stays 120 x 120 without one.
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetSizeDelta(U(size));
  rt->SetAnchoredPosition(U(pos));
  return go;
}

engine::ui::Image& MakeImage(const char* name, GameObject& parent, const char* sprite, Vector2 lo, Vector2 hi) {
  auto& image = MakeRect(name, parent, lo, hi).AddComponent<engine::ui::Image>();
  // A null sprite leaves a plain rectangle, which the caller can colour.
  if (sprite) image.SetSprite(engine::Resources::LoadSprite(sprite));
  // Pictures are no touch targets, so an icon laid over a button does not swallow its press.
  image.SetRaycastTarget(false);
  return image;
}

engine::ui::Text& MakeText(const char* name, GameObject& parent, Vector2 lo, Vector2 hi, int fontSize,
                           std::string text) {
  auto& t = MakeRect(name, parent, lo, hi).AddComponent<engine::ui::Text>();
  t.SetFontSize(int(float(fontSize) * Unit()));
  t.SetAlignment(engine::TextAnchor::MiddleCenter);
  t.SetRaycastTarget(false);
  t.SetText(std::move(text));
  return t;
}

engine::ui::Text& MakeTerm(const char* name, GameObject& parent, Vector2 lo, Vector2 hi, int fontSize,
                           std::string term) {
  // No text is passed here, since the LocalizedText fills it in from the term.
  auto& t = MakeText(name, parent, lo, hi, fontSize);
  t.gameObject().AddComponent<engine::LocalizedText>().SetTerm(std::move(term));
  return t;
}

engine::ui::Button& MakeButton(const char* name, GameObject& parent, const char* sprite, Vector2 lo, Vector2 hi,
                               std::string label, std::function<void()> onClick) {
  GameObject& go = MakeRect(name, parent, lo, hi);
  go.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite(sprite));
  auto& button = go.AddComponent<engine::ui::Button>();
  if (!label.empty()) MakeText("Label", go, {0, 0}, {1, 1}, 30, std::move(label));
  if (onClick) button.onClick.Add(std::move(onClick));
  return button;
}

engine::ui::Toggle& MakeToggle(const char* name, GameObject& parent, Vector2 lo, Vector2 hi,
                               std::function<void(bool)> changed) {
  GameObject& go = MakeRect(name, parent, lo, hi);
  go.AddComponent<engine::ui::Image>().SetSprite(engine::Resources::LoadSprite("UI/Toggle_Off"));
  // The off picture is the switch's own image and stays in place; the toggle shows this one over
  // it while on.
  auto& on = MakeImage("Checkmark", go, "UI/Toggle_On", {0, 0}, {1, 1});
  auto& toggle = go.AddComponent<engine::ui::Toggle>();
  toggle.SetGraphic(&on);
  if (changed) toggle.onValueChanged.Add(std::move(changed));
  return toggle;
}

engine::ui::Image& MakeLogo(GameObject& parent, Vector2 lo, Vector2 hi) {
  engine::ui::Image& logo = MakeImage("Logo", parent, "UI/Logo", lo, hi);
  auto& changer = logo.gameObject().AddComponent<BISpriteChanger>();
  changer._biImage = engine::Ref<engine::ui::Image>(&logo);
  changer._japaneseBI = engine::Resources::LoadSprite("UI/Logo_Japanese");
  changer._chineseBI_SW = engine::Resources::LoadSprite("UI/Logo_ChineseSimplified");
  changer._chineseBI_TW = engine::Resources::LoadSprite("UI/Logo_ChineseTraditional");
  return logo;
}

}  // namespace lobbyui
