#pragma once

#include <memory>
#include <vector>

#include "game/engine/LevelStatues.h"
#include "runtime/scene/Component.h"

namespace ragshot::main::level {
class LevelsData;
}

namespace ragshot::main::ui {

class Panel;

// Decides when the rate-us panel is offered: once in the game's life, at the start of a level
// that follows a run of won levels, when no other offer is open. The run and the "asked" mark
// live in the player preferences.
class RateUsOffer : public rt::Component,
                    public engine::ILevelCompleted,
                    public engine::ILevelFailed {
 public:
  static constexpr const char* kWinStreakKey = "RateUsWinStreak";
  static constexpr const char* kOfferedKey = "RateUsOffered";
  static constexpr int kWinsInARow = 3;
  static constexpr int kFromLevel = 5;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LevelCompleted() override;
  void LevelFailed() override;

  bool Due() const;

  Panel* _rateUsPanel = nullptr;
  std::shared_ptr<level::LevelsData> _levelsData;
  // Offers that, while open, keep the question for a later level.
  std::vector<Panel*> _otherOffers;

 private:
  rt::Routine OfferLater();
  bool subscribed_ = false;
};

}  // namespace ragshot::main::ui
