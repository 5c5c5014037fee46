#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "app/BotButtons.h"
#include "content/levels/LevelFile.h"
#include "game/apps/adsview/GUIView.h"
#include "game/apps/main/PrivacyCanvas.h"
#include "game/camera/CameraController.h"
#include "game/character/BossEnemy.h"
#include "game/character/Enemy.h"
#include "game/character/EnemyRaycastInteraction.h"
#include "game/character/MainCharacter.h"
#include "game/character/SpecialEventButton.h"
#include "game/input/ControllerInputs.h"
#include "game/input/InputEvents.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsData.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/store/MarketViewPanel.h"
#include "game/main/store/StoreViewPanel.h"
#include "game/main/ui/PanelLost.h"
#include "game/main/ui/PanelWin.h"
#include "game/main/ui/ZoomInPanel.h"
#include "game/main/ui/ZoomOutPanel.h"
#include "game/metagame/MissionsPanel.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/core/Mathf.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputSource.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"
#include "runtime/time/Time.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::app {

using main::level::LevelsManager;

namespace {
constexpr int kSettleFrames = 15;  // a new level's screens and camera settle first
constexpr int kAimFrames = 240;
constexpr double kPropsSettle = 1.0;    // real seconds to let dropped props land before aiming //
                                        // then the drag is released wherever it points
constexpr float kAlignedPixels = 1.6f;  // remaining error, in pointer pixels, that is close enough
constexpr float kMaxStep = 80;          // pixels per frame
// Degrees beyond a limit still counted as reachable: judged from the pivot, while the ray starts
// at the aim camera.
constexpr float kReachMargin = 2.0f;
constexpr int kTapRetryFrames = 120;
constexpr int kWaitLevelFrames = 60 * 60;  // loading and consent included
constexpr int kEndScreenFrames = 60 * 30;
constexpr int kFlightFrames = 60 * 20;

bool Visible(rt::Component* c) {
  return c && c->gameObject() && c->gameObject()->activeInHierarchy();
}
}  // namespace

Bot::Bot(rt::Runtime& runtime, rt::ScriptedInput* input, Options options, Printer print)
    : runtime_(runtime),
      input_(input),
      options_(options),
      print_(std::move(print)),
      random_(options.seed + 1),
      sceneLoadTime_(rt::Time::realtimeSinceStartup()) {
  sceneSubscription_ = runtime_.sceneLoaded.Subscribe([this](const std::string&) {
    ++sceneLoads_;
    sceneLoadTime_ = rt::Time::realtimeSinceStartup();
  });
}

Bot::~Bot() { runtime_.sceneLoaded.Unsubscribe(sceneSubscription_); }

void Bot::PostLateUpdate(float) {
  if (done_ || !input_) return;
  ++frames_;
  ++frame_;
  // One step at a time: what was queued must have reached the game before the next look.
  if (!input_->idle()) return;
  if (sceneLoads_ != seenSceneLoads_) {
    seenSceneLoads_ = sceneLoads_;
    if (finishing_) {
      Stop(0);
      return;
    }
    levelOpen_ = false;
    Enter(State::WaitLevel);
  }
  // A fake advert over the game is answered first, as a player would: watch a rewarded video
  // to the end, close an interstitial.
  if (TapAdvertButton()) return;
  // So can the level-start offers, drawn over it: take them first, before aiming.
  if ((state_ == State::WaitLevel || state_ == State::Ready) && AnswerRewardScreens()) return;
  // The missions screen can open by itself at a level's start: close it, as a player would.
  if (frame_ >= nextTapFrame_)
    for (auto* missions : missions_.Live(runtime_))
      if (missions->_missionsPanel && missions->_missionsPanel->activeInHierarchy() &&
          TapButton(missions->_exitButton))
        return;
  switch (state_) {
    case State::WaitLevel:
      WaitLevel();
      break;
    case State::Ready:
      Ready();
      break;
    case State::Aim:
      Aim();
      break;
    case State::Flight:
      Flight();
      break;
    case State::End:
      End();
      break;
    case State::Leaving:
      Leaving();
      break;
  }
}

void Bot::Enter(State s) {
  state_ = s;
  frames_ = 0;
}

void Bot::Stop(int code) {
  done_ = true;
  if (options_.quitWhenDone) runtime_.Quit(code);
}

MainCharacter* Bot::Player() const {
  main::level::Level* level = LevelsManager::gameLevel.level.get();
  if (!level || !rt::IsLive(level)) return nullptr;
  MainCharacter* mc = level->_mainCharacter;
  if (!mc) mc = level->GetComponentInChildren<MainCharacter>();
  return mc;
}

void Bot::WaitLevel() {
  // The consent screen of the first start stands between the loading screen and the level.
  for (auto* privacy : privacy_.Live(runtime_))
    if (privacy->isShowed() && !privacy->isFinished() && frame_ >= nextTapFrame_)
      TapButton(privacy->_accept.get());

  const bool loaded = LevelsManager::isLevelLoaded && GameManager::isStarted();
  MainCharacter* mc = loaded ? Player() : nullptr;
  if (!mc || !mc->_characterMovement) {
    if (frames_ > kWaitLevelFrames) {
      rt::Log::Error(loaded ? "autoplay: " + LevelFile() + " has no player to aim with"
                            : std::string("autoplay: no level started"));
      Stop(1);
    }
    return;
  }
  if (frames_ < kSettleFrames && !GameManager::isFinished()) return;
  BeginLevel();
  Enter(State::Ready);
}

void Bot::BeginLevel() {
  report_ = LevelReport();
  propsSettle_ = 0;
  main::level::Level* level = LevelsManager::gameLevel.level.get();
  GameManager* gm = level ? level->sceneContainer.gameManager : nullptr;
  if (gm && gm->levelsData()) report_.playerLevel = gm->levelsData()->playerLevel();
  report_.levelName = gm && gm->_settings ? gm->_settings->GetCurrentLevelName() : "unknown";
  report_.type = main::level::ToString(LevelsManager::gameLevel.type);
  file_ = LevelFile();
  levelStart_ = sceneLoadTime_;
  levelOpen_ = true;
  reportedUnaimable_ = false;
  misfires_ = 0;
  gainX_ = 0.25f;
  gainY_ = -0.25f;
  minStep_ = 3;
}

std::string Bot::LevelFile() const {
  main::level::Level* level = LevelsManager::gameLevel.level.get();
  GameManager* gm = level ? level->sceneContainer.gameManager : nullptr;
  if (!gm || !gm->levelsData() || !gm->_settings) return "an unknown level file";
  try {
    const auto& env = gm->_settings->environmenet();
    std::vector<std::string> files = content::ListLevelFiles(env.levelsFolder);
    int id = gm->levelsData()->GetIDLevel();
    if (id >= 0 && id < static_cast<int>(files.size()))
      return "assets/levels/" + env.levelsFolder + "/" +
             std::filesystem::path(files[static_cast<size_t>(id)]).filename().string();
  } catch (const std::exception&) {
  }
  return "an unknown level file";
}

void Bot::FinishLevel(bool won) {
  if (!levelOpen_) return;
  levelOpen_ = false;
  report_.won = won;
  report_.simTime = rt::Time::realtimeSinceStartup() - levelStart_;
  simulated_ += report_.simTime;
  (won ? won_ : lost_)++;
  if (print_) print_(FormatLevelLine(report_));
  if (onLevelEnded) onLevelEnded(report_, file_);
  if (options_.levels > 0 && levelsEnded() >= options_.levels) finishing_ = true;
}

bool Bot::ShootingReady() const {
  MainCharacter* mc = Player();
  return mc && mc->_canShoot && mc->currentBullet() && !mc->isCanceledByButton &&
         rt::Time::timeScale() == 1.0f && input::ControllerInputs::s_EnableInputs &&
         EnemyCounter::enemyAlive() > 0;
}

void Bot::Ready() {
  if (GameManager::isFinished()) {
    FinishLevel(GameManager::isCompleted());
    Enter(State::End);
    return;
  }
  if (report_.shots >= options_.maxShots) {
    GiveUp("");
    return;
  }
  if (rt::Time::realtimeSinceStartup() - levelStart_ > options_.levelTimeout) {
    GiveUp("autoplay: " + file_ + " did not end in " +
           std::to_string(static_cast<int>(options_.levelTimeout)) + " s; giving it up");
    return;
  }
  if (StoreStep()) return;
  if (!ShootingReady()) return;
  if (BotButtons::Running()) {
    propsSettle_ = rt::Time::realtimeSinceStartup() + kPropsSettle;
    return;
  }
  if (rt::Time::realtimeSinceStartup() < propsSettle_) return;
  bool anyLive = false;
  bot_targets::Target target;
  // A button that brings its props down on a group goes first.
  target.button = rt::Ref<SpecialEventButton>(
      BotButtons::Pick([this](const rt::Vector3& p) { return Reachable(p); }));
  if (!target.button && !PickTarget(target, anyLive)) {
    if (anyLive && !reportedUnaimable_) {
      reportedUnaimable_ = true;
      GiveUp("autoplay: " + file_ + ": no live hostile enemy can be aimed at within the limits");
    }
    return;
  }
  target_ = target;
  pointer_ = PressPoint();
  input_->Press(pointer_);
  MainCharacter* mc = Player();
  lastAngles_ = ToRest(mc->transform()->forward());
  lastMove_ = {};
  stallX_ = stallY_ = 0;
  flippedX_ = flippedY_ = false;
  alignedFrames_ = 0;
  moved_ = false;
  Enter(State::Aim);
}

void Bot::Aim() {
  MainCharacter* mc = Player();
  if (!mc || GameManager::isFinished()) {
    input_->Release();
    Enter(State::Ready);
    return;
  }
  rt::Vector3 aimPoint;
  if (!bot_targets::PointOf(target_, aimPoint)) {
    bool anyLive = false;
    if (!PickTarget(target_, anyLive) || !bot_targets::PointOf(target_, aimPoint)) {
      input_->Release();
      Enter(State::Flight);
      releaseChecked_ = false;
      return;
    }
  }

  const main::level::Settings& limits = LevelsManager::gameLevel.levelSettings;
  const float yawLimit = limits.verticalAngle;      // the level's "vertical" angle limits the yaw
  const float pitchLimit = limits.horizontalAngle;  // and its "horizontal" one the pitch
  Angles now = ToRest(mc->transform()->forward());

  // Learn how far (and which way) the pivot turns per pixel from what the last move did. A
  // limit clips the turn, which only makes the estimate smaller: later steps overshoot a little
  // and come back.
  Learn(lastMove_.x, rt::Mathf::DeltaAngle(lastAngles_.yaw, now.yaw), gainX_, stallX_, flippedX_);
  Learn(lastMove_.y, now.pitch - lastAngles_.pitch, gainY_, stallY_, flippedY_);
  if (std::fabs(gainX_) < 1e-3f) gainX_ = gainX_ < 0 ? -1e-3f : 1e-3f;
  if (std::fabs(gainY_) < 1e-3f) gainY_ = gainY_ < 0 ? -1e-3f : 1e-3f;
  lastAngles_ = now;
  if (lastMove_.x != 0 || lastMove_.y != 0) {
    // A drag step that the game did not take yet: the next ones must be longer.
    if (!input::InputEvents::isDragging() && minStep_ < 40) minStep_ *= 2;
    moved_ = moved_ || input::InputEvents::isDragging();
  }

  Angles want = ToRest((aimPoint - RayOrigin()).normalized());
  float errYaw = rt::Mathf::DeltaAngle(now.yaw, std::clamp(want.yaw, -yawLimit, yawLimit));
  float errPitch = std::clamp(want.pitch, -pitchLimit, pitchLimit) - now.pitch;
  // An axis that no longer answers is held by its limit.
  if (stallX_ >= 3) errYaw = 0;
  if (stallY_ >= 3) errPitch = 0;
  float px = errYaw / gainX_;
  float py = errPitch / gainY_;
  float length = std::hypot(px, py);

  CameraController* controller = mc->_cameraController.get();
  bool aimView = !controller || !controller->isDefaultCamera();
  bool aligned = moved_ && length <= kAlignedPixels;
  if ((aligned && aimView && ++alignedFrames_ >= 2) || frames_ > kAimFrames) {
    input_->Release(pointer_);
    releaseChecked_ = false;
    Enter(State::Flight);
    return;
  }
  if (aligned) {
    lastMove_ = {};
    return;
  }
  alignedFrames_ = 0;
  if (length < 1e-4f) {
    px = minStep_;  // a drag must begin before the release can fire
    py = 0;
    length = minStep_;
  } else if (length < minStep_) {
    px *= minStep_ / length;
    py *= minStep_ / length;
  }
  px = std::clamp(px, -kMaxStep, kMaxStep);
  py = std::clamp(py, -kMaxStep, kMaxStep);
  const float w = static_cast<float>(rt::Input::screenWidth());
  const float h = static_cast<float>(rt::Input::screenHeight());
  rt::Vector2 next(std::clamp(pointer_.x + px, 2.0f, std::max(2.0f, w - 2)),
                   std::clamp(pointer_.y + py, 30.0f, std::max(30.0f, h - 2)));
  lastMove_ = next - pointer_;
  pointer_ = next;
  input_->Move(pointer_);
}

void Bot::Learn(float moved, float turned, float& gain, int& stall, bool& flipped) {
  if (moved == 0) return;
  if (std::fabs(turned) > 1e-3f) {
    gain = turned / moved;
    stall = 0;
    return;
  }
  // No turn at all: pinned at a limit. If that is the wrong way, the pull was; try the other
  // way once before taking the axis as held.
  if (++stall == 3 && !flipped) {
    flipped = true;
    stall = 0;
    gain = -gain;
  }
}

void Bot::Flight() {
  MainCharacter* mc = Player();
  if (!releaseChecked_) {
    // The release fires at once: the loaded object leaves the pivot in that frame.
    releaseChecked_ = true;
    if (mc && !mc->currentBullet()) {
      ++report_.shots;
      misfires_ = 0;
    } else {
      ++misfires_;
    }
  }
  if (GameManager::isFinished()) {
    FinishLevel(GameManager::isCompleted());
    Enter(State::End);
    return;
  }
  if (misfires_ >= 5) {
    misfires_ = 0;
    GiveUp("autoplay: " + file_ + ": the drags did not fire a shot");
    return;
  }
  if (frames_ < 20 && misfires_ == 0) return;
  if (ShootingReady() || frames_ > kFlightFrames) Enter(State::Ready);
}

void Bot::GiveUp(const std::string& why) {
  if (!why.empty()) rt::Log::Error(why);
  if (GameManager::isFinished()) {
    FinishLevel(GameManager::isCompleted());
    Enter(State::End);
    return;
  }
  FinishLevel(false);
  Enter(State::Leaving);
  leavingFromEnd_ = false;
  nextTapFrame_ = 0;
  Leaving();
}

void Bot::End() {
  if (frames_ > kEndScreenFrames) {
    rt::Log::Error("autoplay: no end screen appeared after " + file_);
    Stop(1);
    return;
  }
  rt::Button* button = nullptr;
  if (GameManager::isCompleted()) {
    for (auto* panel : wins_.Live(runtime_))
      if (Visible(panel) && Visible(panel->_claim) && panel->_claim->IsInteractable())
        button = panel->_claim;
  } else {
    for (auto* panel : losts_.Live(runtime_))
      if (Visible(panel) && Visible(panel->_replayButton) && panel->_replayButton->IsInteractable())
        button = panel->_replayButton;
  }
  if (button && TapButton(button)) {
    leavingFromEnd_ = true;
    Enter(State::Leaving);
  }
}

void Bot::Leaving() {
  // Waits for the reload (seen at the top of the next frame); taps again if it does not come.
  if (leavingFromEnd_) {
    if (frames_ > kTapRetryFrames) Enter(State::End);
    return;
  }
  if (frame_ < nextTapFrame_) return;
  rt::Button* replay = nullptr;
  for (auto* panel : zoomOuts_.Live(runtime_))
    if (Visible(panel->_replayButton) && panel->_replayButton->IsInteractable())
      replay = panel->_replayButton;
  for (auto* panel : zoomIns_.Live(runtime_))
    if (!replay && Visible(panel->_replayButton) && panel->_replayButton->IsInteractable())
      replay = panel->_replayButton;
  if (GameManager::isFinished()) {
    Enter(State::End);
    return;
  }
  if (replay) {
    TapButton(replay);
  } else if (frames_ > kEndScreenFrames) {
    rt::Log::Error("autoplay: " + file_ + " shows no replay button to leave it by");
    Stop(1);
  }
}

bool Bot::PickTarget(bot_targets::Target& target, bool& anyLive) {
  target = bot_targets::Target();
  if (LevelsManager::gameLevel.levelSettings.isBoss) return PickBossPart(target, anyLive);
  character::Enemy* enemy = PickEnemy(anyLive);
  if (!enemy) return false;
  target.enemy = rt::Ref<character::Enemy>(enemy);
  target.group = LevelsManager::gameLevel.levelSettings.isBomb;
  return true;
}

bool Bot::ClearShot(const rt::Vector3& point,
                    const std::function<bool(rt::Collider*)>& wanted) const {
  MainCharacter* mc = Player();
  if (!mc) return false;
  // The camera may still be anywhere after the last shot; it comes to the aim view only once
  // the drag begins, so the line is taken from the gun.
  rt::Vector3 origin = mc->transform()->position();
  rt::RaycastHit hit;
  return rt::Physics::Raycast(origin, (point - origin).normalized(), hit, MainCharacter::kRayLength,
                              mc->_raycastMask, rt::QueryTriggerInteraction::Collide) &&
         hit.collider && wanted(hit.collider);
}

character::Enemy* Bot::PickEnemy(bool& anyLive) {
  anyLive = false;
  MainCharacter* mc = Player();
  if (!mc) return nullptr;
  const bool bomb = LevelsManager::gameLevel.levelSettings.isBomb;
  std::vector<character::Enemy*> clear, reachable;
  for (character::Enemy* e : enemies_.Live(runtime_)) {
    if (!e->badGuy() || e->isDead()) continue;
    anyLive = true;
    if (!Reachable(e)) continue;
    reachable.push_back(e);
    // Prefer a target that nothing hides from the gun.
    if (ClearShot(bot_targets::AimPoint(e), [e](rt::Collider* c) {
          auto* aim = c->gameObject()->GetComponent<EnemyRaycastInteraction>();
          return aim && aim->enemy() == e;
        }))
      clear.push_back(e);
  }
  std::vector<character::Enemy*>& pool = clear.empty() ? reachable : clear;
  if (pool.empty()) return nullptr;
  if (bomb) {
    // A bomb goes to the thickest group: the enemy with the most live hostiles around it.
    size_t best = 0;
    std::vector<character::Enemy*> thickest;
    for (character::Enemy* e : pool) {
      const size_t n = bot_targets::GroupOf(e).size();
      if (n > best) {
        best = n;
        thickest.clear();
      }
      if (n == best) thickest.push_back(e);
    }
    return thickest[static_cast<size_t>(random_.Below(static_cast<int>(thickest.size())))];
  }
  return pool[static_cast<size_t>(random_.Below(static_cast<int>(pool.size())))];
}

bool Bot::PickBossPart(bot_targets::Target& target, bool& anyLive) {
  BossEnemy* boss = bot_targets::FindBoss();
  // A jumping boss takes no hits, and one about to jump will be elsewhere: wait (nothing to
  // report) until it stands at its next spot.
  anyLive = boss && !boss->isJumping() && !boss->isJumpPending();
  if (!anyLive) return false;
  rt::Collider* fallback = nullptr;
  for (rt::Collider* part : bot_targets::BossParts(boss)) {
    const rt::Vector3 point = part->bounds().center;
    if (!Reachable(point)) continue;
    if (!fallback) fallback = part;
    if (ClearShot(point, [boss](rt::Collider* c) {
          return c->GetComponentInParent<BossEnemy>() == boss;
        })) {
      target.bossPart = rt::Ref<rt::Collider>(part);
      return true;
    }
  }
  if (!fallback) return false;
  target.bossPart = rt::Ref<rt::Collider>(fallback);
  return true;
}

bool Bot::Reachable(character::Enemy* enemy) const {
  return Reachable(bot_targets::AimPoint(enemy));
}

bool Bot::Reachable(const rt::Vector3& point) const {
  const main::level::Settings& limits = LevelsManager::gameLevel.levelSettings;
  MainCharacter* mc = Player();
  if (!mc) return false;
  rt::Vector3 dir = (point - mc->transform()->position()).normalized();
  Angles a = ToRest(dir);
  return std::fabs(a.yaw) <= limits.verticalAngle + kReachMargin &&
         std::fabs(a.pitch) <= limits.horizontalAngle + kReachMargin;
}

rt::Vector3 Bot::RayOrigin() const {
  MainCharacter* mc = Player();
  if (!mc) return {};
  rt::Camera* camera = mc->_camera.get();
  rt::Image* image = mc->_targetImage.get();
  if (camera && image) return camera->ScreenToWorldPoint(image->transform()->position());
  if (camera) return camera->transform()->position();
  return mc->transform()->position();
}

Bot::Angles Bot::ToRest(const rt::Vector3& direction) const {
  MainCharacter* mc = Player();
  rt::Vector3 d = direction;
  if (mc && mc->transform()->parent()) d = mc->transform()->parent()->InverseTransformDirection(d);
  d = d.normalized();
  Angles a;
  a.yaw = std::atan2(d.x, d.z) * rt::Mathf::Rad2Deg;
  a.pitch = std::asin(std::clamp(-d.y, -1.0f, 1.0f)) * rt::Mathf::Rad2Deg;
  return a;
}

rt::Vector2 Bot::PressPoint() const {
  const float w = static_cast<float>(rt::Input::screenWidth());
  const float h = static_cast<float>(rt::Input::screenHeight());
  static const rt::Vector2 kCandidates[] = {{0.5f, 0.45f},  {0.5f, 0.55f},  {0.5f, 0.35f},
                                            {0.35f, 0.45f}, {0.65f, 0.45f}, {0.5f, 0.65f},
                                            {0.3f, 0.6f},   {0.7f, 0.6f},   {0.5f, 0.25f}};
  for (const rt::Vector2& c : kCandidates) {
    rt::Vector2 p(c.x * w, c.y * h);
    bool overUi = false;
    for (rt::GraphicRaycaster* caster : rt::GraphicRaycaster::all())
      if (!caster->Raycast(p).empty()) overUi = true;
    if (!overUi) return p;
  }
  return {0.5f * w, 0.45f * h};
}

bool Bot::TapAdvertButton() {
  if (frame_ < nextTapFrame_) return false;
  apps::adsview::GUIButton* close = nullptr;
  apps::adsview::GUIButton* complete = nullptr;
  for (auto* b : adButtons_.Live(runtime_)) {
    if (!b->isActiveAndEnabled()) continue;
    if (b->content() == "Completed")
      complete = b;
    else if (b->content() == "X")
      close = b;
  }
  apps::adsview::GUIButton* pick = complete ? complete : close;
  if (!pick) return false;
  const rt::Rect& r = pick->rect();
  // Immediate-mode rectangles count from the top; the pointer from the bottom.
  input_->Tap({r.x + r.width * 0.5f,
               static_cast<float>(rt::Input::screenHeight()) - (r.y + r.height * 0.5f)});
  ++taps_;
  nextTapFrame_ = frame_ + kTapRetryFrames;
  return true;
}

bool Bot::StoreStep() {
  for (auto* market : markets_.Live(runtime_)) {
    if (!market->isInited) continue;
    if (market->showing()) {
      main::store::StoreViewPanel* tab = market->currentStore;
      if (tab && tab->isRandoming) return true;  // the hover lands by itself
      if (frame_ < nextTapFrame_) return true;
      if (market->_randomButton && market->_randomButton->IsInteractable() &&
          TapButton(market->_randomButton)) {
        ++purchases_;
        return true;
      }
      TapButton(market->_exitButton);
      return true;
    }
    // Only before the first shot, as a player shops between levels.
    if (report_.shots == 0 && frame_ >= nextTapFrame_ && market->IsAbleToBuyProduct() &&
        TapButton(market->_headButton))
      return true;
  }
  return false;
}

bool Bot::TapButton(rt::Button* button) {
  if (!Visible(button) || !button->IsInteractable()) return false;
  auto* rect = button->GetComponent<rt::RectTransform>();
  if (!rect) return false;
  auto corners = rect->GetWorldCorners();
  rt::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
  input_->Tap(centre);
  ++taps_;
  nextTapFrame_ = frame_ + kTapRetryFrames;
  return true;
}

}  // namespace ragshot::app
