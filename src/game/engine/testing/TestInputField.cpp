/*
 * Shows game values as text in a group of number fields and parses typed text back to an int.
 * Subclasses supply the values through GetValue, while a slot whose field is missing is skipped on
 * display and read as empty text.
 */
#include "game/engine/testing/TestInputField.h"

#include <charconv>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/ui/InputField.h"

namespace ragshot::engine::testing {

void TestInputField::UpdateValues() {
  for (int i = 0; i < static_cast<int>(_inputField.size()); ++i)
    if (rt::InputField* field = _inputField[static_cast<size_t>(i)].get())
      field->SetText(std::to_string(GetValue(i)));
}

int TestInputField::ReadInputs(int idField) {
  if (idField < 0 || idField >= static_cast<int>(_inputField.size())) OutOfRange("idField");
  rt::InputField* field = _inputField[static_cast<size_t>(idField)].get();
  const std::string text = field ? field->text() : std::string();
  int32_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // Overflow is tested before the general check so that it gets its own message: "2147483648" ends
  // here, one above the int32 maximum.
  if (ec == std::errc::result_out_of_range) {
    rt::Log::Error("Value was either too large or too small for an Int32: '" + text + "'");
    return -1;
  }
  // The whole text must be the number: "12a" stops at the "a" and an empty field has no digits, so
  // both give -1. A typed "-1" returns the same value, without an error line.
  if (ec != std::errc() || ptr != end) {
    rt::Log::Error("The input string '" + text + "' was not in a correct format.");
    return -1;
  }
  return value;
}

void TestInputField::RemapReferences(const rt::CloneMap& map) {
  for (auto& field : _inputField) rt::RemapRef(field, map);
}

}  // namespace ragshot::engine::testing
