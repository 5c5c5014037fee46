/*
 * Mirrors bool values from GetValue onto a group of switches without firing their change
 * listeners, and reads the switches back by index.
 */
#include "game/engine/testing/TestToggle.h"

#include "runtime/ui/Toggle.h"

namespace ragshot::engine::testing {

void TestToggle::UpdateValues() {
  for (int i = 0; i < static_cast<int>(_toggle.size()); ++i)
    if (rt::Toggle* toggle = _toggle[static_cast<size_t>(i)].get())
      toggle->SetIsOnWithoutNotify(GetValue(i));
}

bool TestToggle::ReadInputs(int idToggle) {
  // A bad index throws, whereas a valid slot with no toggle in it simply reads as off.
  if (idToggle < 0 || idToggle >= static_cast<int>(_toggle.size())) OutOfRange("idToggle");
  rt::Toggle* toggle = _toggle[static_cast<size_t>(idToggle)].get();
  return toggle && toggle->isOn();
}

void TestToggle::RemapReferences(const rt::CloneMap& map) {
  for (auto& toggle : _toggle) rt::RemapRef(toggle, map);
}

}  // namespace ragshot::engine::testing
