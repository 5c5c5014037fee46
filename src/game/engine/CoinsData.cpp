/*
 * Keeps the saved coin balance and the unsaved coins collected during play. Hits add to the two
 * collected counts, and a claim pays their multiplied sum into the balance. Adding, spending and
 * claiming each read the balance, store the new one and then raise the update event, so listeners
 * already find the new total in place.
 */
#include "game/engine/CoinsData.h"

#include <algorithm>
#include <limits>

#include "game/data/SaturatingMath.h"

namespace ragshot::engine {

void CoinsData::ResetData(int id) {
  _id = id;
  _collectedBonus = 0;
  _collectedCoins = 0;
  // The new field is unread, so the next balance query loads this id's file, with initCoins as the
  // default. The range comes after the assignment, which replaces the old field's range too.
  m_TotalCoins = data::FieldKey<int>("TotalCoins", GetFileName(), initCoins, true);
  m_TotalCoins.SetRange(0, std::numeric_limits<int>::max());
}

void CoinsData::OnHit(float amount) {
  if (amount <= 0) return;
  // The product is cut to a whole number: price 10 times 0.25 adds 2.
  _collectedCoins = data::SaturatingAdd(_collectedCoins,
                                        data::SaturatingInt(static_cast<float>(hitPrice) * amount));
}

void CoinsData::OnHitDouble(float amount) {
  if (amount <= 0) return;
  _collectedBonus = data::SaturatingAdd(
      _collectedBonus, data::SaturatingInt(static_cast<float>(doubleHitPrice) * amount));
}

bool CoinsData::AddCoins(int amount) {
  if (amount <= 0) return false;
  // Reading the balance first also loads the file; SetValue() compares only with the value in
  // memory.
  int total = data::SaturatingAdd(totalCoins(), amount);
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
  // Bonus 10 and coins 40 at multiple 3 pay 150; a negative product pays 0. The collected counts
  // stay until ClearCollection().
  int payout = std::max(
      0, data::SaturatingMul(multiple, data::SaturatingAdd(_collectedBonus, _collectedCoins)));
  int total = data::SaturatingAdd(totalCoins(), payout);
  m_TotalCoins.SetValue(total);
  _onUpdate.Invoke(ParametersUpdate{total, payout, OperationType::Add});
}

void CoinsData::ClearCollection() {
  _collectedBonus = 0;
  _collectedCoins = 0;
}

}  // namespace ragshot::engine
