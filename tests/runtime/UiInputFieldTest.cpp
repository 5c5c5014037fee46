/*
 * Drives two numeric fields with simulated taps and keys and checks what they accept, show and
 * report. Each field is an image that takes the tap, with a text child that displays the value.
 * The world is stepped after each simulated input so that the field can handle it before the test
 * reads it.
 */
#include <gtest/gtest.h>

#include "runtime/UiFixture.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Text.h"

namespace ragshot {
namespace {

using rt::InputField;

struct UiInputField : test::UiFixture {
  InputField* Field(const std::string& name, rt::Vector2 pos, rt::Text** text = nullptr) {
    rt::Image* well = Box(name, pos, {300, 100});
    auto* f = well->gameObject()->AddComponent<InputField>();
    f->SetTargetGraphic(well);
    auto* t = Rect("Digits", {0, 0}, {1, 1}, {0, 0}, {0, 0}, well->transform())
                  ->gameObject()
                  ->AddComponent<rt::Text>();
    // The label covers the whole image and would otherwise compete with it for the tap.
    t->SetRaycastTarget(false);
    f->SetTextComponent(t);
    if (text) *text = t;
    return f;
  }
};

TEST_F(UiInputField, TapFocusesThenKeysAndPadTypeDigitsOnlyWithACaretUntilReturn) {
  rt::Text* shown = nullptr;
  InputField* a = Field("A", {0, 300}, &shown);
  InputField* b = Field("B", {0, -300});
  w.Step();
  w.input->Tap(Px({0, 300}));
  w.Step(3);
  ASSERT_TRUE(a->isFocused());
  // The text runs 1, 1, 17, 17, 1, 10.
  for (const char* key : {"1", "a", "keypad 7", "-", "backspace", "0"}) {
    w.input->Key(key);
    w.Step(2);
  }
  EXPECT_EQ(a->text(), "10");  // the letter and a minus after digits are not typed
  EXPECT_EQ(shown->text(), "10|");
  a->Backspace();
  a->Backspace();
  // The minus is accepted now because the text is empty.
  a->Append('-');
  a->Append('4');
  EXPECT_EQ(a->text(), "-4");
  // The limit counts the minus, so "-4" is already full.
  a->characterLimit = 2;
  a->Append('4');
  EXPECT_EQ(a->text(), "-4");

  // Another field takes the focus; return ends its edit, and keys then type nowhere.
  std::string ended;
  b->onEndEdit.Subscribe([&](const std::string& t) { ended = t; });
  w.input->Tap(Px({0, -300}));
  w.Step(3);
  EXPECT_TRUE(b->isFocused());
  EXPECT_EQ(shown->text(), "-4");
  w.input->Key("5");
  w.Step(2);
  w.input->Key("return");
  w.Step(2);
  EXPECT_EQ(ended, "5");
  EXPECT_EQ(InputField::focused(), nullptr);
  w.input->Key("6");
  w.Step(2);
  EXPECT_EQ(b->text(), "5");
}

}  // namespace
}  // namespace ragshot
