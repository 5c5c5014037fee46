/*
 * Keeps two reward flags and a small key count in saved fields. AddKey, SetKeys and
 * RemoveTripleKeys all go through StoreKeys, which clamps, stores and then notifies. BuildFields
 * ties the fields to their file and has to run before they are used.
 */
#include "game/main/GameData.h"

#include <algorithm>

#include "runtime/render/DevConsole.h"
#include "runtime/storage/PlayerPrefs.h"

namespace ragshot::main {

void GameData::Awake() {
  using engine::testing::Variables;
  Variables::Ensure();
  rt::DevConsole::SetRange(Variables::Keys, 0, 3);
  // The console shows the keys but does not set them: a change snaps back to the saved count.
  _keysVariable.Subscribe(Variables::Keys, [this] {
    // Writing only on a difference stops this callback from setting the variable again once both
    // values match.
    if (rt::DevConsole::GetInt(Variables::Keys) != totalKeys())
      rt::DevConsole::SetInt(Variables::Keys, totalKeys());
  });
}

void GameData::ResetData(int id) {
  BuildFields(id);
  rt::PlayerPrefs::SetInt("BonusLevelCompleted", 0);
  rt::PlayerPrefs::SetInt("IsIndependencyRewarded", 0);
  rt::PlayerPrefs::Save();
}

void GameData::BuildFields(int id) {
  // Set first because GetFileName builds the name from it: id 2 gives "GameData2".
  _id = id;
  std::string file = GetFileName();
  m_HasClaim = data::FieldKey<bool>("hasClaim", file, false, true);
  m_HasRewarded = data::FieldKey<bool>("hasRewarded", file, false, true);
  m_TotalKeys = data::FieldKey<int>("TotalKeys", file, 0, true);
  m_TotalKeys.SetRange(0, 3);
}

void GameData::StoreKeys(int keys) {
  // With 3 keys, AddKey asks for 4, stores 3 and notifies with 3.
  int count = std::clamp(keys, 0, 3);
  m_TotalKeys.SetValue(count);
  _productUpdated.Invoke([count](IKeyAmountUpdated* l) { l->KeyAmountUpdated(count); });
}

void GameData::AddKey() { StoreKeys(totalKeys() + 1); }
void GameData::SetKeys(int keys) { StoreKeys(keys); }
void GameData::RemoveTripleKeys() { StoreKeys(0); }

}  // namespace ragshot::main
