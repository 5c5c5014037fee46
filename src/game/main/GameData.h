#pragma once

#include <string>

#include "game/core/CoreInterfaces.h"
#include "game/core/GameEvent.h"
#include "game/data/FieldKey.h"
#include "game/engine/testing/Variables.h"
#include "game/main/IKeyAmountUpdated.h"

namespace ragshot::main {

// Reward flags and the key count, saved in "GameData" + id.
class GameData : public core::IData {
 public:
  GameData() = default;
  explicit GameData(int id) { BuildFields(id); }

  // Binds the console variable "Keys" (0..3).
  void Awake() override;
  // Design-time reset: fresh fields and the two player-preferences counters back to 0.
  void ResetData(int id) override;
  // The saved fields for save slot `id` (what a loaded asset carries).
  void BuildFields(int id);
  std::string GetFileName() override { return "GameData" + std::to_string(_id); }

  bool hasClaim() const { return m_HasClaim.value(); }
  void SetHasClaim(bool v) { m_HasClaim.SetValue(v); }
  bool hasRewarded() const { return m_HasRewarded.value(); }
  void SetHasRewarded(bool v) { m_HasRewarded.SetValue(v); }
  int totalKeys() const { return m_TotalKeys.value(); }

  void GiveClaimImmediately() { SetHasClaim(true); }
  void RemoveClaim() { SetHasClaim(false); }
  void GiveRewardedImmediately() { SetHasRewarded(true); }
  void RemoveRewarded() { SetHasRewarded(false); }

  // Keys stay within 0..3; every change tells the subscribers, even when the count stays.
  void AddKey();
  void SetKeys(int keys);
  void RemoveTripleKeys();
  void Subscribe(IKeyAmountUpdated* listener) { _productUpdated.Subscribe(listener); }
  void Unsubscribe(IKeyAmountUpdated* listener) { _productUpdated.Unsubscribe(listener); }

  int _id = 0;

 private:
  void StoreKeys(int keys);
  events::GameEvent<IKeyAmountUpdated> _productUpdated;
  data::FieldKey<bool> m_HasClaim;
  data::FieldKey<bool> m_HasRewarded;
  data::FieldKey<int> m_TotalKeys;
  engine::testing::Variables::Subscription _keysVariable;
};

}  // namespace ragshot::main
