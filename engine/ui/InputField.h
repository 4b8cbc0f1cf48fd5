#pragma once
// A one-line text entry. A click focuses it; typed text then arrives through the backend's text events.
// Enter, or a press anywhere else, ends the edit and fires onEndEdit. Integer mode keeps digits and a leading minus.
#include <string>

#include "engine/core/Ref.h"
#include "engine/input/Key.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;
class Graphic;

class InputField : public Selectable {
 public:
  enum class ContentType { Standard, IntegerNumber };

  const std::string& text() const { return text_; }
  void SetText(std::string t);  // filtered by the content type; fires onValueChanged on a change
  ContentType contentType() const { return type_; }
  void SetContentType(ContentType t) { type_ = t; }
  int characterLimit() const { return limit_; }  // 0: none
  void SetCharacterLimit(int n) { limit_ = n < 0 ? 0 : n; }
  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g);
  bool isFocused() const;

  void ActivateInputField();    // focus from code
  void DeactivateInputField();  // ends the edit like Enter

  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  void OnPointerClick() override { ActivateInputField(); }
  // From the event system while focused.
  void OnTextInput(const std::string& utf8);
  void OnKey(Key key);
  void EndEdit();

 private:
  std::string Filter(const std::string& current, const std::string& add) const;
  void Show();

  std::string text_;
  ContentType type_ = ContentType::Standard;
  int limit_ = 0;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
};

}  // namespace engine::ui

namespace engine {
using ui::InputField;
}
