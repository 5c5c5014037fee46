/*
 * Edits a short number as text, with a single focus shared by the fields through g_focused. Keys
 * read in Update and calls from elsewhere both go through Append and Backspace into SetText, which
 * stores the text, redraws it and then reports the change. Moving the focus also calls Refresh,
 * because the caret and the focus graphic depend on it.
 */
#include "runtime/ui/InputField.h"

#include "runtime/input/Input.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Text.h"

namespace ragshot::rt {

namespace {
Ref<InputField> g_focused;

// Keys as the window names them: the main row and the keypad.
const char* const kDigits[10][2] = {
    {"0", "keypad 0"}, {"1", "keypad 1"}, {"2", "keypad 2"}, {"3", "keypad 3"}, {"4", "keypad 4"},
    {"5", "keypad 5"}, {"6", "keypad 6"}, {"7", "keypad 7"}, {"8", "keypad 8"}, {"9", "keypad 9"}};
}  // namespace

// Listeners on the two events are not carried over, and a copy starts unfocused because the focus
// lives outside the object.
InputField::InputField(const InputField& o)
    : Clonable<InputField, Selectable>(o),
      characterLimit(o.characterLimit),
      text_(o.text_),
      textComponent_(o.textComponent_),
      focusGraphic_(o.focusGraphic_) {}

InputField::~InputField() {
  if (g_focused.get() == this) g_focused = nullptr;
}

InputField* InputField::focused() { return g_focused.get(); }

void InputField::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  Refresh();
}

void InputField::SetFocusGraphic(Graphic* g) {
  focusGraphic_ = g;
  Refresh();
}

void InputField::Focus() {
  if (isFocused()) return;
  // The old field ends its edit, and fires onEndEdit, before this one takes the focus.
  if (InputField* other = focused()) other->Unfocus();
  g_focused = Ref<InputField>(this);
  Refresh();
}

void InputField::Unfocus() {
  if (!isFocused()) return;
  // Cleared before the calls below, so Refresh draws no caret and onEndEdit listeners already see
  // the field as unfocused.
  g_focused = nullptr;
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::Append(char c) {
  const bool digit = c >= '0' && c <= '9';
  const bool sign = c == '-' && text_.empty();
  // The limit counts the minus sign too: with a limit of 10, "-123456789" is full.
  if ((!digit && !sign) || static_cast<int>(text_.size()) >= characterLimit) return;
  SetText(text_ + c);
}

void InputField::Backspace() {
  if (!text_.empty()) SetText(text_.substr(0, text_.size() - 1));
}

void InputField::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Focus();
}

void InputField::Update() {
  if (!isFocused()) return;
  for (int d = 0; d < 10; ++d)
    if (Input::GetKeyDown(kDigits[d][0]) || Input::GetKeyDown(kDigits[d][1]))
      Append(static_cast<char>('0' + d));
  if (Input::GetKeyDown("-") || Input::GetKeyDown("keypad -")) Append('-');
  if (Input::GetKeyDown("backspace")) Backspace();
  // Checked last, so a digit pressed in the same frame as return is still part of the text given
  // to onEndEdit.
  if (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter") ||
      Input::GetKeyDown("escape"))
    Unfocus();
}

void InputField::OnDisable() {
  Unfocus();
  Selectable::OnDisable();
}

void InputField::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  RemapRef(textComponent_, map);
  RemapRef(focusGraphic_, map);
}

void InputField::Refresh() {
  // A caret after the digits says where typing goes.
  if (Text* t = textComponent_.get()) t->SetText(isFocused() ? text_ + "|" : text_);
  if (Graphic* g = focusGraphic_.get()) g->SetEnabled(isFocused());
}

}  // namespace ragshot::rt
