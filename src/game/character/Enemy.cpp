/*
 * Drives a figure that reacts to nearby shots, runs timed routes, fires at the player and falls
 * when struck. Start records the player's position, the calm animation and the carried item, and
 * raises the two calm flags that let attention calls through. A high alert leads, after a delay,
 * to the next route task or to shooting; _taskPointer walks through _tasks in order, and a
 * finished run raises the flags again. MakeAttack ends all this: it stops the routines, reports
 * the fall or fails the level, then hands over to GoDown.
 */
#include "game/character/Enemy.h"

#include "game/character/Caring.h"
#include "game/character/CharacterAudio.h"
#include "game/character/PistolBullet.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/LevelEndReason.h"
#include "game/main/level/LevelsManager.h"
#include "game/path/DOTWeenPathService.h"
#include "game/path/TransformOnTracerInfo.h"
#include "runtime/animation/Animator.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/storage/PlayerPrefs.h"
#include "runtime/tween/Tweens.h"

namespace ragshot::character {

namespace {

// The result can be null, so callers test it before use.
main::level::Level* LoadedLevel() { return main::level::LevelsManager::gameLevel.level.get(); }

}  // namespace

Enemy::Enemy() = default;
Enemy::~Enemy() = default;

// Falls back to the level among the parents when none is registered as loaded. A figure "Guard" in
// level "Yard" gives "Guard  Yard", so two figures of one level need different names to keep
// separate records.
std::string Enemy::SavedKey() const {
  const main::level::Level* level = LoadedLevel();
  if (!level) level = GetComponentInParent<main::level::Level>();
  return gameObject()->name() + "  " + (level ? level->gameObject()->name() : std::string());
}

bool Enemy::isRunning() const { return _pathService && _pathService->isPlaying(); }

void Enemy::Awake() { Initialize(); }

void Enemy::Start() {
  // The position is copied once, so turning and shooting aim at where the player stood at this
  // moment, not at later positions.
  if (const main::level::Level* level = LoadedLevel(); level && rt::IsLive(level->player))
    _playerTransform = level->player->position();
  // Both flags are false until here, and attention calls are ignored while they are.
  isInCalm_ = true;
  isInCalmHigh_ = true;
  // CameCalmAgain fades back to this name. The clip playing on layer 0 supplies it, and the
  // state's own name is used when no clip is reported.
  if (rt::Animator* animator = _animator.get(); animator && animator->runtimeAnimatorController()) {
    std::vector<rt::AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(0);
    if (!clips.empty() && clips.front().clip)
      _defaultAnimationName = clips.front().clip->name();
    else
      _defaultAnimationName = animator->GetCurrentAnimatorStateInfo(0).name;
  }
  if (_itemType != EnemyCaring::None) ShowCaringItem();
  // A money case or key recorded as taken is removed. This has to follow ShowCaringItem, which
  // sets _caringItem; pistols and balloons are not looked up.
  if ((_itemType == EnemyCaring::MoneyCase || _itemType == EnemyCaring::Key) &&
      rt::PlayerPrefs::GetInt(SavedKey()) == 1 && _caringItem) {
    rt::Destroy(_caringItem->gameObject());
    _caringItem = {};
  }
}

Enemy* Enemy::UpdateEnemy() {
  rt::Log::Info("UpdateEnemy");
  const int n = static_cast<int>(_enemysTypes.size());
  // The last type is never chosen; with fewer than two there is nothing to choose from.
  if (n < 2) return this;
  // With three types the call is Range(0, 2), which yields index 0 or 1; with two it can only
  // yield 0.
  const rt::Prefab& type = _enemysTypes[static_cast<size_t>(rt::Random::Range(0, n - 1))];
  rt::Transform* parent = transform()->parent();
  rt::GameObject* go = rt::Instantiate(type, parent);
  if (!go) return this;
  Enemy* replacement = go->GetComponent<Enemy>();
  if (!replacement) {
    rt::Log::Error("Enemy type '" + type.name() + "' has no Enemy on its root");
    // The unusable copy is removed at once and the placeholder stays in play as the result.
    rt::DestroyImmediate(go);
    return this;
  }
  // Local values carry over directly because the copy was created under the same parent.
  go->transform()->SetLocalPosition(transform()->localPosition());
  go->transform()->SetLocalRotation(transform()->localRotation());
  replacement->SetDetectionLength(_detectionLength);
  replacement->_groundLayer = _groundLayer;
  replacement->_brakeThreshold = _brakeThreshold;
  replacement->_shootDelay = _shootDelay;
  replacement->_becameCalmDelay = _becameCalmDelay;
  rt::Animator* animator = _animator.get();
  // The controller now on the animator wins over the configured _animation.
  if (animator && animator->runtimeAnimatorController())
    replacement->SetAnimation(animator->runtimeAnimatorController());
  else if (_animation)
    replacement->SetAnimation(_animation);
  // The carried items' coin values and the walking speed are the placeholder's designer values.
  for (size_t i = 0; i < _caringItems.size() && i < replacement->_caringItems.size(); ++i)
    if (Caring* mine = _caringItems[i].get())
      if (Caring* theirs = replacement->_caringItems[i].get())
        theirs->_coinsInside = mine->_coinsInside;
  replacement->SetTasks(_tasks, _atention, _atentionRun, _itemType);
  if (_enemyPath) replacement->SetPath(_enemyPath);
  if (path::TransformOnTracerInfo* mine = _path.get())
    if (path::TransformOnTracerInfo* theirs = replacement->_path.get())
      theirs->SetMovingSpeed(mine->movingSpeed());
  // This comes last because everything above still reads the placeholder's fields. Callers must go
  // on with the returned pointer and drop the old one.
  rt::DestroyImmediate(gameObject());
  return replacement;
}

void Enemy::SetTasks(std::vector<Task> tasks,
                     std::shared_ptr<rt::AnimatorController> animationAttention,
                     std::shared_ptr<rt::AnimatorController> animationAttentionRun,
                     EnemyCaring caringType) {
  // _taskPointer is not reset, so a list handed over after a run has begun is entered at the
  // current index.
  _tasks = std::move(tasks);
  _atention = std::move(animationAttention);
  _atentionRun = std::move(animationAttentionRun);
  _itemType = caringType;
  if (_itemType != EnemyCaring::None) ShowCaringItem();
}

void Enemy::ShowCaringItem() {
  // Pistol (3) gives index 2. None would wrap round to the largest size_t, fail the range test and
  // show nothing.
  const size_t index = static_cast<size_t>(_itemType) - 1;
  Caring* item = index < _caringItems.size() ? _caringItems[index].get() : nullptr;
  if (!item) return;
  item->gameObject()->SetActive(true);
  _caringItem = item;
}

// Does nothing without an animator, a controller or a state name, so callers need not check these
// first.
void Enemy::CrossFade(const std::string& state, float seconds) {
  rt::Animator* animator = _animator.get();
  if (!animator || state.empty() || !animator->runtimeAnimatorController()) return;
  animator->CrossFadeInFixedTime(state, seconds);
}

void Enemy::MakeAttentionLow() {
  // A repeated call is ignored until calm returns. isInCalmHigh_ is left alone, so a high alert
  // can still follow a low one.
  if (!_atention || !isInCalm_ || isRB) return;
  CrossFade(_atention->name(), 0.25f);
  isInCalm_ = false;
  if (path::TransformOnTracerInfo* mover = _path.get()) mover->SetEnabled(false);
  // Only a figure without tasks calms down by timer; one with tasks has its flags raised again by
  // EndRun.
  if (_tasks.empty()) StartRoutine(CameCalmAgain());
}

void Enemy::MakeAtentionHigh() {
  if (!_atentionRun || isRB || !isInCalmHigh_) return;
  // With three tasks, pointers 0 to 2 start a run and pointer 3 leads a bad guy to shoot. With no
  // tasks, 0 equals the size, so shooting comes first.
  if (static_cast<size_t>(_taskPointer) < _tasks.size() && !isRunning()) {
    rt::Log::Info("HighAtentionRespond(Run);");
    StartRoutine(HighAtentionRespond(Response::Run));
  } else if (static_cast<size_t>(_taskPointer) == _tasks.size() && _badGuy) {
    rt::Log::Info("HighAtentionRespond(StartShooting);");
    StartRoutine(HighAtentionRespond(Response::StartShooting));
  }
  // Run advances _taskPointer only after the respond delay, so clearing isInCalmHigh_ now keeps a
  // second alert from starting the same task twice.
  isInCalm_ = false;
  isInCalmHigh_ = false;
}

rt::Routine Enemy::HighAtentionRespond(Response response) {
  rt::Log::Info("HighAtentionRespond");
  if (_atention) CrossFade(_atention->name(), 0.25f);
  if (rt::Animator* animator = _animator.get()) animator->SetSpeed(1.5f);
  // The wait is in real time, so slow motion does not lengthen it. The animator plays at 1.5 times
  // its speed meanwhile.
  co_await rt::WaitForSecondsRealtime(kRespondDelay);
  if (rt::Animator* animator = _animator.get()) animator->SetSpeed(1);
  if (response == Response::Run)
    Run();
  else
    StartShooting();
}

void Enemy::Run() {
  const size_t index = static_cast<size_t>(_taskPointer);
  if (index >= _tasks.size()) return;
  rt::Log::Info("RUN");
  // _atentionRun needs no test here: the only way in is through MakeAtentionHigh, which returns
  // when it is null.
  CrossFade(_atentionRun->name(), 0.1f);
  std::vector<rt::Transform*> points;
  for (const rt::Ref<rt::Transform>& point : _tasks[index].Path)
    if (point) points.push_back(point.get());
  // A route with no live points uses the figure's own place, so the path service still gets one
  // point.
  if (points.empty()) points.push_back(transform());
  // The callback holds a Ref and tests it because the run may finish after the figure is gone. It
  // also keeps its own index, since _taskPointer moves on below.
  rt::Ref<Enemy> self(this);
  _pathService = std::make_unique<path::DOTWeenPathService>(transform(), points,
                                                            _tasks[index].Duration, [self, index] {
                                                              if (Enemy* enemy = self.get())
                                                                enemy->EndRun(index);
                                                            });
  ++_taskPointer;
}

void Enemy::EndRun(size_t task) {
  if (_isDead || goingDown_) return;
  if (_itemType != EnemyCaring::Pistol && task < _tasks.size() && _tasks[task].Animation)
    CrossFade(_tasks[task].Animation->name(), 0.25f);
  // Dropping the service makes isRunning false, and the raised flags let the next high alert start
  // the following task.
  _pathService.reset();
  isInCalm_ = true;
  isInCalmHigh_ = true;
  // With three tasks, index 2 is the last, as 2 + 1 equals 3. StartShooting itself turns away
  // figures without a pistol.
  if (task + 1 == _tasks.size()) StartShooting();
}

void Enemy::StartShooting() {
  if (_shooting.running() || isRB || _itemType != EnemyCaring::Pistol) return;
  rt::Log::Info("StartShooting");
  // Turns on the spot: the figure stays upright whatever the height of the player.
  rt::Vector3 face = _playerTransform;
  face.y = transform()->position().y;
  // A player directly above or below leaves no horizontal direction to turn to, so the turn is
  // skipped.
  if (rt::Vector3::Distance(face, transform()->position()) > 1e-4f)
    rt::Tweens::LookAt(transform(), face, 0.2f);
  CrossFade("Pistol Idle", 0.1f);
  _shooting = StartRoutine(Shooting());
}

// One shot per pass: with the default delay of 4 seconds, shots come about 4.3 seconds apart in
// real time.
rt::Routine Enemy::Shooting() {
  co_await rt::WaitForSecondsRealtime(_shootDelay);
  CrossFade("Shooting", 0.2f);
  MakeShot();
  co_await rt::WaitForSecondsRealtime(kShotRecover);
  // The handle must be cleared first, or StartShooting would find shooting still running and
  // return, ending the cycle after one shot.
  _shooting = {};
  StartShooting();
}

void Enemy::MakeShot() {
  if (GameManager::isFinished() || !_pistolBulet) return;
  // The bullet starts at the carried item, or 1.3 units above the figure's origin when there is
  // none.
  const rt::Vector3 muzzle = _caringItem ? _caringItem->transform()->position()
                                         : transform()->position() + rt::Vector3::up() * 1.3f;
  rt::GameObject* go = rt::Instantiate(_pistolBulet, muzzle, rt::Quaternion::identity());
  if (!go) return;
  if (PistolBullet* bullet = go->GetComponent<PistolBullet>())
    bullet->Initialize(_playerTransform, this);
  else
    rt::Log::Error("Bullet template '" + _pistolBulet.name() + "' has no PistolBullet");
  if (CharacterAudio* audio = _audio.get()) audio->PlaySound(_shootSound);
}

rt::Routine Enemy::CameCalmAgain() {
  co_await rt::WaitForSecondsRealtime(_becameCalmDelay);
  // Checked after the wait, because a run may have begun meanwhile. A pistol carrier stays alert.
  if (isRunning() || _itemType == EnemyCaring::Pistol) co_return;
  isInCalm_ = true;
  isInCalmHigh_ = true;
  CrossFade(_defaultAnimationName, 0.25f);
}

void Enemy::StopRoute() {
  if (!_pathService) return;
  _pathService->StopTween();
  _pathService.reset();
}

void Enemy::MakeRagdoll(const rt::Vector3& velocity, float velocityCoef) {
  // The route stops first, so the tween does not keep moving the transform once the ragdoll takes
  // over.
  StopRoute();
  Dummy::MakeRagdoll(velocity, velocityCoef);
}

void Enemy::MakeAttack(const rt::Vector3& velocity) {
  // Counting and failing below may call back into this figure: it goes down once.
  if (_isDead || goingDown_) return;
  goingDown_ = true;
  // Pending responses, shots and calm timers end here, before the callbacks below, so none of them
  // can wake a falling figure.
  StopAllRoutines();
  _shooting = {};
  if (_badGuy) {
    try {
      EnemyCounter::InvokeOnHitTarget(this);
    } catch (const rt::InvalidOperationException& e) {
      // More hostiles than the level counted (a boss level, a figure added later): the figure
      // still goes down.
      rt::Log::Error("'" + gameObject()->name() + "' went down uncounted: " + e.what());
    }
    if (Caring* item = _caringItem.get(); item && item->gameObject()->activeInHierarchy()) {
      item->MakeFlyAway(transform()->position());
      _caringItem = {};
    }
    if (_itemType == EnemyCaring::MoneyCase || _itemType == EnemyCaring::Key)
      rt::Log::Info("Fix requirement");
  } else if (main::level::Level* level = LoadedLevel()) {
    // The cause is set before MakeFailed so that it is in place when failing begins, and a hostage
    // hit after the end does not overwrite it.
    if (!GameManager::isFinished())
      main::level::LevelEndReason::Set(main::level::LevelEndReason::Cause::HostageHit);
    if (GameManager* gameManager = level->sceneContainer.gameManager) gameManager->MakeFailed();
  }
  StopRoute();
  GoDown(velocity);
}

}  // namespace ragshot::character
