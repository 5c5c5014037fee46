/*
 * Declares a plain coin label and a counting one. The base class owns the subscription, and the
 * subclass changes only what an update does by overriding OnUpdateCoins.
 */
#pragma once

#include <memory>

#include "game/engine/CoinsCounter.h"
#include "game/engine/CoinsData.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Text;
}

namespace ragshot::engine {

class AudioPlay;

// A label showing the coin balance.
class TotalCoinsText : public rt::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  rt::Text* _textTotalCoins = nullptr;
  std::shared_ptr<CoinsData> _coinsInfo;

 protected:
  virtual void OnUpdateCoins(const ParametersUpdate& data);

 private:
  // What Subscribe returned; OnDisable needs it to unsubscribe.
  int subscription_ = 0;
};

// A balance label that counts up to each new total.
class TotalCoinsCountText : public TotalCoinsText {
 public:
  void OnEnable() override;

  float _timeCounting = 1.0f;
  float _smouth = 0.1f;
  AudioPlay* _audioPlay = nullptr;
  CoinsCounter* counter() const { return m_Counter.get(); }

 protected:
  void OnUpdateCoins(const ParametersUpdate& data) override;

 private:
  // Null until enabled with a coin source; without it an update plays the sound but counts
  // nothing.
  std::unique_ptr<CoinsCounter> m_Counter;
};

}  // namespace ragshot::engine
