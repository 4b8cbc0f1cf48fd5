/*
 * Builds the editor's widgets as child objects placed by At or Centred. A control gets a coloured
 * image on its own object, which both catches the pointer and serves as its target graphic, plus a
 * centred child for its text or tick. Callers get references into the object tree and go on
 * configuring from there. UseEditorWindow stands apart and sets the window size.
 */
#include "editor/EditorUiKit.h"

#include "editor/EditorScenes.h"
#include "engine/backend/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using UiImage = engine::ui::Image;
using engine::ui::InputField;
using engine::ui::Text;
using engine::ui::Toggle;

namespace editorui {

const Color kPanel{0.16f, 0.17f, 0.22f, 1};
const Color kField{0.95f, 0.95f, 0.95f, 1};
const Color kButton{0.32f, 0.36f, 0.5f, 1};

// Anchors to the parent's top-left corner and negates y, since anchored positions grow upwards:
// (100, 20) becomes (100, -20), 20 units below the top edge.
GameObject& At(const std::string& name, GameObject& parent, float x, float y, float w, float h) {
  GameObject& go = CreateUiObject(name, &parent);
  auto* rt = go.GetComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetAnchoredPosition({x, -y});
  rt->SetSizeDelta({w, h});
  return go;
}

GameObject& Centred(const std::string& name, GameObject& parent, float x, float y, float w, float h) {
  GameObject& go = CreateUiObject(name, &parent);
  auto* rt = go.GetComponent<RectTransform>();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetAnchoredPosition({x, y});
  rt->SetSizeDelta({w, h});
  return go;
}

// A null sprite name skips the load and leaves a flat box of the given colour, as the panels,
// buttons and fields here use it.
UiImage& AddImage(GameObject& go, const char* sprite, Color color, bool raycast) {
  auto& img = go.AddComponent<UiImage>();
  if (sprite) img.SetSprite(Resources::LoadSprite(sprite));
  img.SetColor(color);
  img.SetRaycastTarget(raycast);
  return img;
}

Text& AddText(GameObject& go, const std::string& text, int size, Color color) {
  auto& t = go.AddComponent<Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetColor(color);
  t.SetAlignment(TextAnchor::MiddleCenter);
  // A caption that took the pointer would cover the button or field image beneath it.
  t.SetRaycastTarget(false);
  return t;
}

Text& Label(GameObject& parent, const std::string& text, float x, float y, float w, int size) {
  // At places by the centre, while a label's x is its left edge, hence the half width: x 10 and w
  // 100 give centre 60, spanning 10 to 110. y stays the middle of the line.
  GameObject& go = At("Label", parent, x + w / 2, y, w, 28);
  Text& t = AddText(go, text, size);
  t.SetAlignment(TextAnchor::MiddleLeft);
  return t;
}

Button& MakeButton(const std::string& name, GameObject& parent, const std::string& label, float x, float y, float w,
                   float h) {
  GameObject& go = At(name, parent, x, y, w, h);
  auto& img = AddImage(go, nullptr, kButton, true);
  auto& b = go.AddComponent<Button>();
  b.SetTargetGraphic(&img);
  GameObject& t = Centred("Text", go, 0, 0, w, h);
  AddText(t, label, 16);
  return b;
}

InputField& MakeField(const std::string& name, GameObject& parent, float x, float y, float w, float h,
                      bool centred) {
  GameObject& go = centred ? Centred(name, parent, x, y, w, h) : At(name, parent, x, y, w, h);
  auto& img = AddImage(go, nullptr, kField, true);
  auto& f = go.AddComponent<InputField>();
  f.SetTargetGraphic(&img);
  f.SetContentType(InputField::ContentType::IntegerNumber);
  // Nine digits reach at most 999999999, so a number that fits the field also fits an int.
  f.SetCharacterLimit(9);
  GameObject& t = Centred("Text", go, 0, 0, w - 6, h);
  f.SetTextComponent(&AddText(t, "", 16, Color::black()));
  return f;
}

Toggle& MakeToggle(const std::string& name, GameObject& parent, float x, float y, float w, float h, bool centred) {
  GameObject& go = centred ? Centred(name, parent, x, y, w, h) : At(name, parent, x, y, w, h);
  auto& img = AddImage(go, nullptr, Color::white(), true);
  auto& t = go.AddComponent<Toggle>();
  t.SetTargetGraphic(&img);
  // The tick is a strip 6 high along the bottom edge: for h 40 its centre sits at -17, so it spans
  // -20 to -14.
  GameObject& check = Centred("Check", go, 0, -h / 2 + 3, w, 6);
  t.SetGraphic(&AddImage(check, nullptr, Color(0.1f, 0.8f, 0.2f, 1)));
  return t;
}

GameObject& ScrollList(const std::string& name, GameObject& parent, float x, float y, float w, float h) {
  GameObject& view = At(name, parent, x, y, w, h);
  AddImage(view, nullptr, Color(0, 0, 0, 0.15f), true);  // catches the drag between entries
  view.AddComponent<engine::ui::RectMask>();
  auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
  scroll.SetHorizontal(false);
  scroll.SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
  GameObject& content = CreateUiObject(name + "Content", &view);
  auto* rt = content.GetComponent<RectTransform>();
  // With anchor and pivot both at the top middle, added height extends the content downwards and
  // leaves the first entry in place. It starts at the view's size, so a caller with a longer list
  // must enlarge it.
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetAnchoredPosition({0, 0});
  rt->SetSizeDelta({w, h});
  scroll.SetContent(rt);
  return content;
}

GameObject& Panel(const std::string& name, GameObject& parent, float x, float y, float w, float h,
                  Color color) {
  GameObject& go = At(name, parent, x, y, w, h);
  AddImage(go, nullptr, color);
  return go;
}

void UseEditorWindow() {
  if (Screen::width() == kEditorWindowWidth && Screen::height() == kEditorWindowHeight) return;
  // With a backend the real window is resized; without one the new size is set on Screen directly.
  if (Backend* b = Backend::current())
    b->SetWindowSize(kEditorWindowWidth, kEditorWindowHeight);
  else
    Screen::SetSize(kEditorWindowWidth, kEditorWindowHeight);
}

}  // namespace editorui
