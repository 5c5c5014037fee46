#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/BotRandom.h"
#include "app/BotTargets.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/Subsystem.h"
#include "runtime/core/Object.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"

namespace ragshot {
class MainCharacter;
class SpecialEventButton;
}  // namespace ragshot
namespace ragshot::metagame {
class MissionsPanel;
class PlacementPanel;
}  // namespace ragshot::metagame
namespace ragshot::apps::main {
class PrivacyCanvas;
}
namespace ragshot::apps::adsview {
class GUIButton;
}
namespace ragshot::main::ui {
class PanelWin;
class PanelLost;
class ZoomOutPanel;
class ZoomInPanel;
class ClaimPanel;
class RewardedPanel;
class RewardedIndependencyDay;
class KeyPrizePanel;
class RateUsPanel;
class SettingsView;
}  // namespace ragshot::main::ui
namespace ragshot::main::store {
class MarketViewPanel;
}
namespace ragshot::character {
class Enemy;
}
namespace ragshot::rt {
class Button;
class Runtime;
class ScriptedInput;
}  // namespace ragshot::rt

namespace ragshot::app {

// The autoplay bot. It reads the game's state but acts only as a player would: pointer
// presses, drags and releases through the scripted input, and taps on the screen rectangles
// of the buttons. Each frame, after the cameras moved, it queues at most one input step.
class Bot : public rt::Subsystem {
 public:
  static constexpr int kOrder = 900;  // after the camera brain, before rendering

  struct Options {
    uint64_t seed = 0;
    int levels = 0;     // stop (quit with 0) after this many ended levels; 0 plays on
    int maxShots = 10;  // then the level is given up through its replay button
    // A level that has not ended after this many real-time seconds is given up too.
    double levelTimeout = 240;
    // Off when another player hands the game to the bot for a while: done() then tells it
    // stopped, and the program goes on.
    bool quitWhenDone = true;
  };
  using Printer = std::function<void(const std::string&)>;

  Bot(rt::Runtime& runtime, rt::ScriptedInput* input, Options options, Printer print);
  ~Bot() override;

  void PostLateUpdate(float dt) override;

  int levelsEnded() const { return won_ + lost_; }
  int won() const { return won_; }
  int lost() const { return lost_; }
  // Real-time seconds the ended levels took, together.
  double simulated() const { return simulated_; }
  bool done() const { return done_; }
  // Button taps so far.
  int taps() const { return taps_; }
  // Random purchases started in the store so far.
  int purchases() const { return purchases_; }
  // Called for every level that ended, after its line was printed.
  std::function<void(const LevelReport&, const std::string& file)> onLevelEnded;

 private:
  enum class State { WaitLevel, Ready, Aim, Flight, End, Leaving };
  struct Angles {
    float yaw = 0, pitch = 0;
  };

  void Enter(State s);
  void Stop(int exitCode);
  void WaitLevel();
  void Ready();
  void Aim();
  void Flight();
  void End();
  void Leaving();
  void BeginLevel();
  void FinishLevel(bool won);
  void GiveUp(const std::string& why);

  MainCharacter* Player() const;
  // The next thing to shoot at: an enemy, on bomb levels the heart of the thickest group, on
  // boss levels a part of the boss (none while it jumps).
  bool PickTarget(bot_targets::Target& target, bool& anyLive);
  character::Enemy* PickEnemy(bool& anyLive);
  bool PickBossPart(bot_targets::Target& target, bool& anyLive);
  // A line from the gun to `point` with nothing but the wanted object in front: `clear` tells
  // whether the first thing the aiming ray meets is on it.
  bool ClearShot(const rt::Vector3& point, const std::function<bool(rt::Collider*)>& wanted) const;
  bool Reachable(const rt::Vector3& point) const;
  bool Reachable(character::Enemy* enemy) const;
  rt::Vector3 RayOrigin() const;
  // A direction as yaw and pitch in the frame of the aim pivot's parent (its rest frame).
  Angles ToRest(const rt::Vector3& direction) const;
  rt::Vector2 PressPoint() const;
  static void Learn(float moved, float turned, float& gain, int& stall, bool& flipped);
  bool TapButton(rt::Button* button);
  // At a level's start: opens the store when a random purchase is affordable, buys, and closes
  // a store that has nothing to buy. True while the store needs the bot.
  bool StoreStep();
  // Taps the button of a fake advert on screen; false when none shows.
  bool TapAdvertButton();
  bool ShootingReady() const;
  // Answers the offers and small screens that open by themselves (BotRewards.cpp); true while
  // one is open, so the level waits for it.
  bool AnswerRewardScreens();
  std::string LevelFile() const;

  // The components of one type in the loaded scenes, as FindObjectsOfType finds them (active
  // objects, hierarchy order), searched for again only after components woke: for active
  // objects only once one of the type woke, for inactive ones too after any (an inactive
  // object's components have not woken).
  template <class T>
  struct SceneSearch {
    std::vector<rt::Ref<T>> found;
    uint64_t searchedAt = ~uint64_t{0};
    uint64_t checkedAt = ~uint64_t{0};  // wakes looked through for a T
    // On active objects, as FindObjectsOfType<T>() finds them.
    std::vector<T*> Live(const rt::Runtime& runtime) { return Found(runtime, false); }
    // Inactive ones too, as FindObjectsOfType<T>(true) finds them.
    std::vector<T*> All(const rt::Runtime& runtime) { return Found(runtime, true); }
    std::vector<T*> Found(const rt::Runtime& runtime, bool includeInactive) {
      const uint64_t woken = runtime.componentsWoken();
      const bool stale = includeInactive ? searchedAt != woken
                                         : checkedAt != woken && (checkedAt == ~uint64_t{0} ||
                                                                  runtime.WokeSince<T>(checkedAt));
      checkedAt = woken;
      if (stale) {
        searchedAt = woken;
        found.clear();
        for (T* c : rt::FindObjectsOfType<T>(true)) found.emplace_back(c);
      }
      std::vector<T*> out;
      for (const rt::Ref<T>& ref : found) {
        T* c = ref.get();
        if (!c || (c->destroying() && !c->gameObject()->destroying())) continue;
        if (includeInactive || c->gameObject()->activeInHierarchy()) out.push_back(c);
      }
      return out;
    }
  };
  SceneSearch<metagame::MissionsPanel> missions_;
  SceneSearch<apps::main::PrivacyCanvas> privacy_;
  SceneSearch<main::ui::PanelWin> wins_;
  SceneSearch<main::ui::PanelLost> losts_;
  SceneSearch<main::ui::ZoomOutPanel> zoomOuts_;
  SceneSearch<main::ui::ZoomInPanel> zoomIns_;
  SceneSearch<character::Enemy> enemies_;
  SceneSearch<apps::adsview::GUIButton> adButtons_;
  // The screens AnswerRewardScreens answers.
  SceneSearch<main::ui::ClaimPanel> claims_;
  SceneSearch<main::ui::RewardedPanel> rewarded_;
  SceneSearch<main::ui::RewardedIndependencyDay> holidays_;
  SceneSearch<main::ui::KeyPrizePanel> keyPrizes_;
  SceneSearch<main::ui::RateUsPanel> rateUs_;
  SceneSearch<main::ui::SettingsView> settings_;
  SceneSearch<metagame::PlacementPanel> placements_;
  SceneSearch<main::store::MarketViewPanel> markets_;

  rt::Runtime& runtime_;
  rt::ScriptedInput* input_;
  Options options_;
  Printer print_;
  BotRandom random_;
  int sceneSubscription_ = 0;
  int sceneLoads_ = 0;
  int seenSceneLoads_ = 0;
  double sceneLoadTime_ = 0;
  int64_t frame_ = 0;

  State state_ = State::WaitLevel;
  int frames_ = 0;  // frames in the current state
  LevelReport report_;
  double levelStart_ = 0;
  bool levelOpen_ = false;
  bool reportedUnaimable_ = false;
  std::string file_;

  bot_targets::Target target_;
  double propsSettle_ = 0;  // no aiming before this real time
  rt::Vector2 pointer_;
  float gainX_ = 0.25f, gainY_ = -0.25f;  // degrees of yaw / pitch per pixel, as measured
  Angles lastAngles_;
  rt::Vector2 lastMove_;
  int stallX_ = 0, stallY_ = 0;
  bool flippedX_ = false, flippedY_ = false;
  int alignedFrames_ = 0;
  float minStep_ = 3;  // pixels: shorter moves may not count as a drag step
  bool moved_ = false;
  bool leavingFromEnd_ = false;
  int misfires_ = 0;
  bool releaseChecked_ = false;

  int won_ = 0, lost_ = 0;
  double simulated_ = 0;
  bool finishing_ = false;  // the last level ended: leave its screen, then stop
  bool done_ = false;
  int taps_ = 0;
  int purchases_ = 0;
  int64_t nextTapFrame_ = 0;
  int offerFrames_ = 0;  // frames an offer has been open
};

}  // namespace ragshot::app
