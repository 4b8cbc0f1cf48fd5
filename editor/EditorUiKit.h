#pragma once
// The small UI pieces the editor scenes are built from: placed objects, images, labels, buttons, fields, toggles,
// panels and clipped lists, in the editor's colours.
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace editorui {

extern const engine::Color kPanel, kField, kButton;

// A UI object centred at (x, y) from its parent's top-left corner (y downwards), w x h.
engine::GameObject& At(const std::string& name, engine::GameObject& parent, float x, float y, float w, float h);
// A UI object at the centre of its parent, moved by (x, y) (y up).
engine::GameObject& Centred(const std::string& name, engine::GameObject& parent, float x, float y, float w, float h);
engine::ui::Image& AddImage(engine::GameObject& go, const char* sprite, engine::Color color = engine::Color::white(),
                            bool raycast = false);
engine::ui::Text& AddText(engine::GameObject& go, const std::string& text, int size,
                          engine::Color color = engine::Color::white());
engine::ui::Text& Label(engine::GameObject& parent, const std::string& text, float x, float y, float w, int size = 18);
engine::ui::Button& MakeButton(const std::string& name, engine::GameObject& parent, const std::string& label, float x,
                               float y, float w, float h = 34);
engine::ui::InputField& MakeField(const std::string& name, engine::GameObject& parent, float x, float y, float w,
                                  float h = 30, bool centred = false);
engine::ui::Toggle& MakeToggle(const std::string& name, engine::GameObject& parent, float x, float y, float w, float h,
                               bool centred = false);
// A clipped, vertically scrolling list; returns its content, where the entries go top-down.
engine::GameObject& ScrollList(const std::string& name, engine::GameObject& parent, float x, float y, float w, float h);
engine::GameObject& Panel(const std::string& name, engine::GameObject& parent, float x, float y, float w, float h,
                          engine::Color color = kPanel);

// The editor is wider than the game's portrait window; a run that arrives here from the game widens it.
void UseEditorWindow();

}  // namespace editorui
