/*
 * Keeps a UTF-8 string edited by code, typed text and keys, and mirrors it into a text component
 * and a placeholder. New text passes through Filter, and a change is stored and shown before
 * onValueChanged fires, so listeners see the finished state. Focus lives in EventSystem: Enter
 * gives it up there, and that calls back into EndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

std::string InputField::Filter(const std::string& current, const std::string& add) const {
  std::string out = current;
  for (size_t i = 0; i < add.size();) {
    unsigned char c = add[i];
    // The lead byte tells the character's length; an invalid one is taken as a single byte, so the
    // loop still advances.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    std::string cp = add.substr(i, len);
    i += len;
    if (cp == "\n" || cp == "\r") continue;
    if (type_ == ContentType::IntegerNumber) {
      bool digit = cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
      // A minus passes only as the first character: "4-2" added to an empty field gives "42".
      bool minus = cp == "-" && out.empty();
      if (!digit && !minus) continue;
    }
    // Stops further additions but does not shorten text already over the limit.
    if (limit_ > 0 && CodePoints(out) >= size_t(limit_)) break;
    out += cp;
  }
  return out;
}

void InputField::SetText(std::string t) {
  std::string f = Filter("", t);
  if (f == text_) {
    Show();
    return;
  }
  text_ = std::move(f);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  Show();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  Show();
}

void InputField::Show() {
  if (Text* t = textComponent_.get()) t->SetText(text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

bool InputField::isFocused() const { return EventSystem::focused() == this; }

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  EventSystem::SetFocus(this);
}

void InputField::DeactivateInputField() {
  if (isFocused()) EventSystem::SetFocus(nullptr);
}

void InputField::OnTextInput(const std::string& utf8) {
  std::string next = Filter(text_, utf8);
  if (next == text_) return;
  text_ = std::move(next);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::OnKey(Key key) {
  if (key == Key::Return) {
    DeactivateInputField();
  } else if (key == Key::Backspace && !text_.empty()) {
    // Steps back over continuation bytes so that a whole character goes, not half of one.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    Show();
    onValueChanged.Invoke(text_);
  }
}

// Called by the event system when focus leaves.
void InputField::EndEdit() {
  if (type_ == ContentType::IntegerNumber && text_ == "-") {  // a lone minus is no number
    text_.clear();
    Show();
    onValueChanged.Invoke(text_);
  }
  onEndEdit.Invoke(text_);
}

}  // namespace engine::ui
