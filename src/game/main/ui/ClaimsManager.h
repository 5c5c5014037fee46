#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/main/ui/IClaim.h"
#include "runtime/scene/Component.h"

namespace ragshot::engine {
class SenserInfo;
}
namespace ragshot::main {
class GameData;
}
namespace ragshot::rt {
class AudioSource;
}

namespace ragshot::main::ui {

class ClaimBehaviour;
class ClaimPanel;
class KeyPrizePanel;
class RewardedIndependencyDay;
class RewardedPanel;

// Offers what is due at the start of a level, one after the other: the free pose of the last
// win, the skin of a full next-skin bar, the next shape on bomb levels, the key-prize boxes
// with three keys, and the holiday skin after three bonus levels. Each offer rings once.
class ClaimsManager : public rt::Component {
 public:
  // The bookkeeping of one offer, run when the player takes it.
  struct Claim : IClaim {
    Claim(std::string name, std::function<void()> onClaimed)
        : name(std::move(name)), onClaimed(std::move(onClaimed)) {}
    void OnClaim() override {
      if (onClaimed) onClaimed();
    }
    std::string ToString() const override { return "ClaimsManager.Claim(" + name + ")"; }
    std::string name;
    std::function<void()> onClaimed;
  };

  static constexpr float kSoundOffSeconds = 0.7f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool HasSkinToReward() const { return hasSkinToReward_; }
  // The holiday skin offer; the level start runs it after the others.
  void TryToShowIndepedencyDayPanel();

  std::shared_ptr<GameData> _gameData;
  ClaimPanel* _claimPanel = nullptr;
  RewardedPanel* _rewardedSkinPanel = nullptr;
  RewardedPanel* _rewardedShapePanel = nullptr;
  KeyPrizePanel* _keyPrizePanel = nullptr;
  RewardedIndependencyDay* _claimIndependencyDay = nullptr;
  std::shared_ptr<engine::SenserInfo> _senser;
  rt::AudioSource* _source = nullptr;

 private:
  void Offer(ClaimBehaviour* panel, const char* session, std::function<void()> onClaimed);
  void PlayOfferSound();
  rt::Routine SwitchSoundBackOn();

  bool hasSkinToReward_ = false;
  // The sound switch was turned off by the offer sound and is still to be turned back on.
  bool soundMuted_ = false;
};

}  // namespace ragshot::main::ui
