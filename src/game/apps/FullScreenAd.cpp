#include "game/apps/FullScreenAd.h"

#include "game/core/TimeManager.h"
#include "game/input/ControllerInputs.h"
#include "runtime/time/Time.h"
#include "runtime/ui/EventSystem.h"

namespace ragshot::apps {

void FullScreenAd::Opened() {
  // A second ad asked for while one shows fails to display; the first one's state holds.
  if (s_Open++ > 0) return;
  s_TimeScale = rt::Time::timeScale();
  TimeManager::PauseGame();
  s_Inputs = input::ControllerInputs::s_EnableInputs;
  input::ControllerInputs::s_EnableInputs = false;
  s_EventSystem.reset();
  if (rt::EventSystem* events = rt::EventSystem::current(); events && events->enabled()) {
    events->SetEnabled(false);
    s_EventSystem = rt::Ref<rt::EventSystem>(events);
  }
}

void FullScreenAd::Closed() {
  if (s_Open == 0 || --s_Open > 0) return;
  // What the game changed meanwhile (a scene loaded under the ad) is left as it is.
  if (rt::Time::timeScale() == 0) TimeManager::SetTimeScale(s_TimeScale);
  if (s_Inputs && !input::ControllerInputs::s_EnableInputs)
    input::ControllerInputs::s_EnableInputs = true;
  if (rt::EventSystem* events = s_EventSystem.get()) events->SetEnabled(true);
  s_EventSystem.reset();
}

void FullScreenAd::ResetForTests() {
  s_Open = 0;
  s_TimeScale = 1;
  s_Inputs = false;
  s_EventSystem.reset();
}

}  // namespace ragshot::apps
