/*
 * Keeps a coin label in step with the balance while the component is enabled. OnEnable writes the
 * current total and subscribes, each update then reaches the virtual OnUpdateCoins, and OnDisable
 * ends the subscription. The counting variant hands updates to its CoinsCounter instead of writing
 * the text itself.
 */
#include "game/engine/TotalCoinsText.h"

#include "game/engine/AudioPlay.h"
#include "game/engine/Normalization.h"
#include "runtime/ui/Text.h"

namespace ragshot::engine {

void TotalCoinsText::OnEnable() {
  if (!_coinsInfo) return;
  if (_textTotalCoins)
    _textTotalCoins->SetText(
        Normalization::NormalizeScore(static_cast<float>(_coinsInfo->totalCoins())));
  subscription_ = _coinsInfo->onUpdate().Subscribe(
      this, [this](const ParametersUpdate& d) { OnUpdateCoins(d); });
}

void TotalCoinsText::OnDisable() {
  if (_coinsInfo) _coinsInfo->onUpdate().Unsubscribe(subscription_);
}

void TotalCoinsText::OnUpdateCoins(const ParametersUpdate& data) {
  if (_textTotalCoins) _textTotalCoins->SetText(std::to_string(data.total));
}

void TotalCoinsCountText::OnEnable() {
  // Made anew on each enable from the present balance, before the base class subscribes.
  if (_coinsInfo)
    m_Counter = std::make_unique<CoinsCounter>(_textTotalCoins, _coinsInfo->totalCoins(),
                                               _timeCounting, _smouth);
  TotalCoinsText::OnEnable();
}

void TotalCoinsCountText::OnUpdateCoins(const ParametersUpdate& data) {
  if (_audioPlay) _audioPlay->Play();
  if (!m_Counter) return;
  if (data.operation == OperationType::Add) {
    m_Counter->UpdateCount(data.total, data.amount);
  } else if (data.operation == OperationType::Minus) {
    // A spend goes in as a negative step: 30 coins off gives -30.
    m_Counter->UpdateCount(data.total, -data.amount);
  }
}

}  // namespace ragshot::engine
