/*
 * Smooths the frame time on every update and, once the developer console is activated, draws it
 * above two environment numbers.
 */
#include "game/engine/testing/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "game/engine/testing/GUIDisplay.h"
#include "game/engine/testing/LunarActivator.h"
#include "game/main/level/GameSettings.h"
#include "runtime/time/Time.h"

namespace ragshot::engine {

void FPSDisplay::Awake() { initEnv = GameSettings::environmentContainerVariant; }

// Moves a tenth of the way to the newest frame: from 0.020 s, a frame of 0.030 s gives 0.021 s.
void FPSDisplay::Update() { deltaTime += (rt::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

std::string FPSDisplay::FormatFrameTime(float seconds) {
  char buffer[64];
  // The average is 0 until the first Update, so the guard avoids a division by zero and prints 0
  // fps.
  double fps = seconds > 0 ? std::round(1.0 / seconds) : 0.0;
  std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", seconds * 1000.0, fps);
  return buffer;
}

void FPSDisplay::OnGUI() {
  if (!main::LunarActivator::isActivated) return;
  GUIDisplay::MakeLabel(FormatFrameTime(deltaTime), 0);
  GUIDisplay::MakeLabel("Init Env: " + std::to_string(initEnv), 1);
  GUIDisplay::MakeLabel("AB Variant: " + std::to_string(GameSettings::environmentContainerVariant),
                        2);
}

}  // namespace ragshot::engine
