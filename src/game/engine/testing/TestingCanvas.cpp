/*
 * Runs the testing form: waking wires the buttons and has each group load its value, the reload
 * button makes each group apply its input, and exit destroys the canvas. The enable switch works
 * apart from saving, writing its static flag as soon as it changes.
 */
#include "game/engine/testing/TestingCanvas.h"

#include "game/engine/testing/TestInputUI.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Exceptions.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Toggle.h"

namespace ragshot::engine::testing {

namespace {
void RequireGroups(const std::optional<std::vector<rt::Ref<TestInputUI>>>& groups) {
  // Only an unset array is refused; an empty one passes and the loops do nothing.
  if (!groups) throw rt::ArgumentNullException("_textInputFields has null value");
}
}  // namespace

void TestingCanvas::Awake() {
  if (_reloadButton) _reloadButton->onClick.Subscribe(this, [this] { Save(); });
  if (_exitButton) _exitButton->onClick.Subscribe(this, [this] { OnClickExit(); });
  // Throws when the group array is unset, which leaves the switch below unsubscribed.
  Initialize();
  if (_toggleStatue)
    _toggleStatue->onValueChanged.Subscribe(this, [](bool on) { isEnableMode = on; });
}

void TestingCanvas::Show() { gameObject()->SetActive(true); }
void TestingCanvas::Hide() { gameObject()->SetActive(false); }

TestInputUI* TestingCanvas::GetTextField(int id) {
  if (!_testInputUI || id < 0 || id >= static_cast<int>(_testInputUI->size()))
    throw rt::ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter 'id')");
  // Can be null for a valid index, since slots may be empty.
  return (*_testInputUI)[static_cast<size_t>(id)].get();
}

void TestingCanvas::Initialize() {
  RequireGroups(_testInputUI);
  for (const auto& group : *_testInputUI)
    if (TestInputUI* g = group.get()) g->Initialize();
  // Set silently, so showing the stored flag does not count as a change by the user.
  if (_toggleStatue) _toggleStatue->SetIsOnWithoutNotify(isEnableMode);
}

void TestingCanvas::Save() {
  RequireGroups(_testInputUI);
  // A copy: a group may close the canvas.
  for (auto group : *_testInputUI)
    if (TestInputUI* g = group.get()) g->ExecuteSettings();
}

// Destroyed rather than hidden, because ConsoleWindow stays aside for as long as its reference to
// the canvas holds.
void TestingCanvas::OnClickExit() { rt::Destroy(gameObject()); }

}  // namespace ragshot::engine::testing
