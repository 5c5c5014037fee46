/*
 * Keeps one static shadow value per console variable and gives the console its address. Ensure
 * adds only the names the console lacks, so repeated calls leave present values alone. A
 * Subscription holds one handler id and unsubscribes it on Reset.
 */
#include "game/engine/testing/Variables.h"

#include "runtime/render/DevConsole.h"

namespace ragshot::engine::testing {

namespace {
struct Shadows {
  int idLevel = 0;
  int idEnvironment = 0;
  bool levelRepeatitive = false;
  int keys = 0;
  int coins = 0;
  int skin = 0;
  int pose = 0;
};
Shadows& S() {
  // The console keeps working on these addresses, so the values live in a static rather than in
  // any component.
  static Shadows s;
  return s;
}
}  // namespace

void Variables::Ensure() {
  Shadows& s = S();
  auto addInt = [](const char* name, int* value) {
    if (rt::DevConsole::Has(name)) return;
    *value = 0;
    rt::DevConsole::AddInt(name, value);
  };
  addInt(IDLevel, &s.idLevel);
  addInt(IDEnvironment, &s.idEnvironment);
  if (!rt::DevConsole::Has(LevelRepeatitive)) {
    s.levelRepeatitive = false;
    rt::DevConsole::AddBool(LevelRepeatitive, &s.levelRepeatitive);
  }
  addInt(Keys, &s.keys);
  addInt(Coins, &s.coins);
  addInt(Skin, &s.skin);
  addInt(Pose, &s.pose);
}

void Variables::Subscription::Subscribe(const std::string& name, std::function<void()> handler) {
  Reset();
  _id = rt::DevConsole::OnChange(name, std::move(handler));
}

Variables::Subscription& Variables::Subscription::operator=(const Subscription& other) {
  // Assignment drops this object's own handler and takes none from the other; self-assignment
  // keeps it.
  if (this != &other) Reset();
  return *this;
}

void Variables::Subscription::Reset() {
  if (_id >= 0) rt::DevConsole::Unsubscribe(_id);
  _id = -1;
}

}  // namespace ragshot::engine::testing
