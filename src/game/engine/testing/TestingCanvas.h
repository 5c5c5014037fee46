#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runtime/scene/Component.h"

namespace ragshot {
class GameSettings;
namespace rt {
class Button;
class Toggle;
}  // namespace rt
}  // namespace ragshot

namespace ragshot::engine::testing {

class TestInputUI;

// The on-screen form of the developer tools: its groups show the game's values when it opens
// and write them back on save; exit closes it.
class TestingCanvas : public rt::Component {
 public:
  // Set by the canvas's own switch; kept for the process.
  static inline bool isEnableMode = false;

  void Awake() override;

  void Show();
  void Hide();
  // Throws rt::ArgumentOutOfRangeException for an index outside the groups.
  TestInputUI* GetTextField(int id);

  // Throw rt::ArgumentNullException when the canvas has no group array.
  void Initialize();
  void Save();
  void OnClickExit();

  std::shared_ptr<GameSettings> _settings;
  rt::Button* _reloadButton = nullptr;
  rt::Button* _exitButton = nullptr;
  rt::Toggle* _toggleStatue = nullptr;
  // Empty stands for an array that was never filled in.
  std::optional<std::vector<rt::Ref<TestInputUI>>> _testInputUI;
};

}  // namespace ragshot::engine::testing
