#include "game/engine/CoinsData.h"

#include <algorithm>

namespace ragshot::engine {

void CoinsData::ResetData(int id) {
  _id = id;
  _collectedBonus = 0;
  _collectedCoins = 0;
  m_TotalCoins = data::FieldKey<int>("TotalCoins", GetFileName(), initCoins, true);
}

void CoinsData::OnHit(float amount) {
  if (amount <= 0) return;
  _collectedCoins += static_cast<int>(static_cast<float>(hitPrice) * amount);
}

void CoinsData::OnHitDouble(float amount) {
  if (amount <= 0) return;
  _collectedBonus += static_cast<int>(static_cast<float>(doubleHitPrice) * amount);
}

bool CoinsData::AddCoins(int amount) {
  if (amount <= 0) return false;
  int total = totalCoins() + amount;
  m_TotalCoins.SetValue(total);
  _onUpdate.Invoke(ParametersUpdate{total, amount, OperationType::Add});
  return true;
}

bool CoinsData::MinusCoins(int amount) {
  int balance = totalCoins();
  if (amount <= 0 || balance < amount) return false;
  int total = std::clamp(balance - amount, 0, balance);
  m_TotalCoins.SetValue(total);
  _onUpdate.Invoke(ParametersUpdate{total, amount, OperationType::Minus});
  return true;
}

void CoinsData::ClaimXMultiple(int multiple) {
  int payout = multiple * (_collectedBonus + _collectedCoins);
  int total = totalCoins() + payout;
  m_TotalCoins.SetValue(total);
  _onUpdate.Invoke(ParametersUpdate{total, payout, OperationType::Add});
}

void CoinsData::ClearCollection() {
  _collectedBonus = 0;
  _collectedCoins = 0;
}

}  // namespace ragshot::engine
