#pragma once

#include <string>

#include "runtime/core/Event.h"
#include "runtime/ui/Selectable.h"

namespace ragshot::rt {

class Graphic;
class Text;

// A one-line number entry: a tap focuses it, then digits (and a leading minus) come from the
// keyboard or from an on-screen pad through Append / Backspace. Return, escape or a tap on
// another field ends the edit. The text shows a caret while focused.
class InputField : public Clonable<InputField, Selectable>, public IPointerClickHandler {
 public:
  InputField() = default;
  InputField(const InputField& o);
  ~InputField() override;

  const std::string& text() const { return text_; }
  // Replaces the text as typed (no check: a field may be handed anything).
  void SetText(const std::string& text);
  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* t);
  // Shown only while the field has the focus (a brighter rim).
  void SetFocusGraphic(Graphic* g);
  int characterLimit = 10;

  bool isFocused() const { return focused() == this; }
  void Focus();
  void Unfocus();
  // Typing into the field: digits, and '-' as the first character. Others are ignored.
  void Append(char c);
  void Backspace();

  // The field being edited, if any.
  static InputField* focused();

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  void OnPointerClick(PointerEventData& data) override;
  void Update() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void Refresh();
  std::string text_;
  Ref<Text> textComponent_;
  Ref<Graphic> focusGraphic_;
};

}  // namespace ragshot::rt
