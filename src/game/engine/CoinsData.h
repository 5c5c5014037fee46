#pragma once

#include <string>

#include "game/core/CoreInterfaces.h"
#include "game/data/FieldKey.h"
#include "runtime/core/Event.h"

namespace ragshot::engine {

enum class OperationType { Add = 0, Minus = 1 };

// One change of the coin balance.
struct ParametersUpdate {
  int total = 0;
  int amount = 0;
  OperationType operation = OperationType::Add;
};

// The coin balance (saved in "CoinsData" + id) and the coins collected in the current level.
class CoinsData : public core::IData {
 public:
  CoinsData() = default;
  CoinsData(int id, int initCoins) : initCoins(initCoins) { ResetData(id); }

  void Awake() override {}
  void ResetData(int id) override;
  std::string GetFileName() override { return "CoinsData" + std::to_string(_id); }

  virtual void OnHit(float amount);
  virtual void OnHitDouble(float amount);
  virtual bool AddCoins(int amount);
  virtual bool MinusCoins(int amount);
  void ClaimXMultiple(int multiple);
  void ClearCollection();

  int totalCoins() const { return m_TotalCoins.value(); }
  // Sets the balance directly, without telling anyone (developer tools only).
  void SetTotalCoins(int v) { m_TotalCoins.SetValue(v); }
  int collectedBonus() const { return _collectedBonus; }
  int collectedCoins() const { return _collectedCoins; }
  rt::Event<const ParametersUpdate&>& onUpdate() { return _onUpdate; }

  int _id = 0;
  int initCoins = 0;
  int hitPrice = 10;
  int doubleHitPrice = 5;

 private:
  rt::Event<const ParametersUpdate&> _onUpdate;
  data::FieldKey<int> m_TotalCoins;
  int _collectedBonus = 0;
  int _collectedCoins = 0;
};

}  // namespace ragshot::engine
