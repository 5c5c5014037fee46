/*
 * Builds a row of level slots once, in Awake: it finds the strip the player's level falls in,
 * creates a slot per level, and marks the levels already passed and the current one.
 */
#include "game/main/ui/LevelsProgress.h"

#include <algorithm>

#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelContainer.h"
#include "game/main/level/LevelsData.h"
#include "game/main/ui/LevelInfoUI.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Sprite.h"

namespace ragshot::main::ui {

int LevelsProgress::FirstLevelOfStrip(int playerLevel, int length) {
  length = std::max(1, length);
  // Levels count from 1, so the number is shifted to 0 before the integer division. With a length
  // of 10, level 10 gives 9 / 10 = 0 and a strip from 1; level 11 gives 1 and a strip from 11.
  // Raising the length to at least 1 rules out a division by zero.
  const int b = (std::max(1, playerLevel) - 1) / length;
  return b * length + 1;
}

void LevelsProgress::Awake() {
  if (!_levelsData || _levelsData->randomLevels()) {
    rt::Destroy(gameObject());
    return;
  }
  const int level = _levelsData->playerLevel();
  const int n = std::max(1, _levelsLenght);
  const int first = FirstLevelOfStrip(level, n);
  for (int i = 0; i < n; ++i) {
    rt::GameObject* go = rt::Instantiate(_levelsImagesPrefab, _contents);
    auto* slot = go ? go->GetComponent<LevelInfoUI>() : nullptr;
    if (!slot) {
      rt::Log::Error("LevelsProgress: the slot template carries no level slot");
      if (go) rt::Destroy(go);
      break;
    }
    const int c = first + i;
    if (slot->previousObject) slot->previousObject->SetActive(c < level);
    if (slot->currentObject) slot->currentObject->SetActive(c == level);
    slots_.push_back(slot);
  }
  if (_environmentImage && _gameSettings) {
    const std::string& picture = _gameSettings->environmenet().environmentSprite();
    if (!picture.empty()) _environmentImage->SetSprite(rt::Sprite::Load(picture));
  }
}

}  // namespace ragshot::main::ui
