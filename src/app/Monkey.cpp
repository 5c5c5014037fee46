#include "app/Monkey.h"

#include <string>
#include <vector>

#include "app/Bot.h"
#include "game/apps/ADSManager.h"
#include "game/apps/ADSSimulator.h"
#include "game/apps/FullScreenAd.h"
#include "game/apps/adsview/GUIView.h"
#include "game/input/ControllerInputs.h"
#include "game/main/level/GameManager.h"
#include "game/main/store/MarketViewPanel.h"
#include "game/main/ui/OfferInputBlocker.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputSource.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"
#include "runtime/time/Time.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::app {

namespace {

// Level starts are checked a few frames in, once the level's start state has run.
constexpr int kStartCheckDelay = 3;
// Random stretches last this many frames and more (up to twice as many), the bot's at most
// kBotFrames: a level the bot cannot end from where the monkey left it is taken back.
constexpr int kRandomFrames = 300;
constexpr int kBotFrames = 60 * 60;

bool Visible(rt::Component* c) {
  return c && c->gameObject() && c->gameObject()->activeInHierarchy();
}

// Joins the names from the root down to the object, such as "Canvas/Panel/Play". The path serves
// as the button's identity, so two buttons with the same path count as one.
std::string PathOf(rt::GameObject* go) {
  std::string path = go->name();
  for (rt::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

// Averages two opposite corners. Without a rectangle it gives (-1, -1), which TapSomeButton drops
// as off screen.
rt::Vector2 Centre(rt::Component* c) {
  auto* rect = c->GetComponent<rt::RectTransform>();
  if (!rect) return {-1, -1};
  auto corners = rect->GetWorldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

bool StartScreenOpen() {
  if (apps::FullScreenAd::isShowing()) return true;
  // A rewarded video stops the game until it is watched or closed; the stand-in's interstitial
  // lets the level run under it, so it holds nothing.
  if (auto* ads = dynamic_cast<apps::ADSSimulator*>(apps::ADSManager::provider()))
    if (ads->rewardsVideoIsDisplaying()) return true;
  for (auto* blocker : rt::FindObjectsOfType<main::ui::OfferInputBlocker>())
    if (blocker->blocking()) return true;
  for (auto* store : rt::FindObjectsOfType<main::store::MarketViewPanel>())
    if (store->showing()) return true;
  return false;
}

}  // namespace

Monkey::Monkey(rt::Runtime& runtime, rt::ScriptedInput* input, Options options, Printer print)
    : runtime_(runtime),
      input_(input),
      options_(options),
      print_(std::move(print)),
      random_(options.seed * 7919 + 17),
      randomUntil_(kRandomFrames + random_.Below(kRandomFrames)) {
  logListener_ = rt::Log::AddListener([this](rt::LogLevel, const std::string& line) {
    if (line.rfind("Exception in ", 0) == 0) ++exceptions_;
  });
}

Monkey::~Monkey() { rt::Log::RemoveListener(logListener_); }

void Monkey::PostLateUpdate(float dt) {
  if (!input_) return;
  ++frame_;
  CheckLevelStart();
  if (frame_ >= options_.frames) {
    Finish();
    return;
  }
  if (bot_ && BotStep(dt)) return;
  if (!input_->idle()) return;
  if (frame_ >= randomUntil_) {
    Bot::Options play;
    play.seed = random_.Next();
    play.levels = 1;
    play.quitWhenDone = false;
    bot_ = std::make_unique<Bot>(runtime_, input_, play, nullptr);
    botSince_ = frame_;
    finishedAtHandOver_ = GameManager::isFinished();
    ++botStretches_;
    BotStep(dt);
    return;
  }
  int pick = random_.Below(100);
  if (pick < 45 && TapSomeButton()) return;
  if (pick < 85) {
    RandomGesture();
  } else if (pick < 90) {
    static const char* kKeys[] = {"`", "h", "s", "escape", "space", "return", "a"};
    input_->Key(kKeys[random_.Below(7)]);
    ++keys_;
  } else {
    input_->Wait(1 + random_.Below(40));
  }
}

bool Monkey::BotStep(float dt) {
  bot_->PostLateUpdate(dt);
  // A level that ends while the bot plays leaves its end screen to the monkey.
  const bool ended = GameManager::isFinished() && !finishedAtHandOver_;
  if (!ended && !bot_->done() && frame_ - botSince_ < kBotFrames) return true;
  botWins_ += bot_->won();
  bot_.reset();
  input_->Release();  // a drag the bot was holding ends with it
  randomUntil_ = frame_ + kRandomFrames + random_.Below(kRandomFrames);
  return false;
}

void Monkey::CheckLevelStart() {
  const bool playing = GameManager::isPlaying();
  if (playing && !wasPlaying_) {
    ++levelStarts_;
    startCheckIn_ = kStartCheckDelay;
  }
  wasPlaying_ = playing;
  if (startCheckIn_ < 0) return;
  // An advert, a level-start offer or the store opening over the start holds the game on
  // purpose: the check waits for them to close.
  if (StartScreenOpen()) return;
  if (startCheckIn_-- > 0) return;
  if (!GameManager::isPlaying()) return;  // lost or won within the first frames
  std::string problem;
  if (rt::Time::timeScale() != 1.0f)
    problem += " time scale " + std::to_string(rt::Time::timeScale());
  if (!input::ControllerInputs::s_EnableInputs) problem += " aiming input off";
  if (rt::EventSystem* events = rt::EventSystem::current(); events && !events->enabled())
    problem += " screen input off";
  if (!problem.empty()) {
    ++failures_;
    rt::Log::Error("monkey: level start " + std::to_string(levelStarts_) + " at frame " +
                   std::to_string(frame_) + ":" + problem);
  }
}

// Collects the visible, interactable buttons whose centre is on screen, taps one and returns true,
// or returns false when there are none.
bool Monkey::TapSomeButton() {
  std::vector<std::pair<std::string, rt::Vector2>> fresh, all;
  auto consider = [&](rt::Component* b, bool interactable, rt::Vector2 at, std::string name) {
    if (!Visible(b) || !interactable) return;
    if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(rt::Input::screenWidth()) ||
        at.y > static_cast<float>(rt::Input::screenHeight()))
      return;
    // Recorded only after the filters above, so a button that was hidden, disabled or off screen
    // throughout does not count as seen.
    seen_.insert(name);
    all.push_back({name, at});
    if (!pressed_.count(name)) fresh.push_back({name, at});
  };
  for (rt::Button* b : rt::FindObjectsOfType<rt::Button>())
    consider(b, b->IsInteractable(), Centre(b), PathOf(b->gameObject()));
  for (auto* b : rt::FindObjectsOfType<apps::adsview::GUIButton>()) {
    const rt::Rect& r = b->rect();
    // Immediate-mode rectangles count from the top; the pointer from the bottom.
    consider(b, b->isActiveAndEnabled(),
             {r.x + r.width * 0.5f,
              static_cast<float>(rt::Input::screenHeight()) - (r.y + r.height * 0.5f)},
             "advert/" + b->content());
  }
  if (all.empty()) return false;
  // Untried buttons are preferred three times in four; otherwise any candidate may be chosen, so
  // pressed ones still get repeated.
  auto& from = !fresh.empty() && random_.Below(4) != 0 ? fresh : all;
  auto& [name, at] = from[static_cast<size_t>(random_.Below(static_cast<int>(from.size())))];
  pressed_.insert(name);
  input_->Tap(at);
  ++taps_;
  return true;
}

void Monkey::RandomGesture() {
  const int w = rt::Input::screenWidth(), h = rt::Input::screenHeight();
  auto point = [&] {
    return rt::Vector2(static_cast<float>(random_.Below(w)), static_cast<float>(random_.Below(h)));
  };
  ++gestures_;
  switch (random_.Below(4)) {
    case 0:
      input_->Tap(point());
      break;
    case 1:
      input_->Drag(point(), point(), 1 + random_.Below(40));
      break;
    case 2:  // a press held still, then let go
      input_->Press(point());
      input_->Wait(1 + random_.Below(30));
      input_->Release();
      break;
    default:  // press and release in the same frame
      input_->Together([&, p = point()] {
        input_->Press(p);
        input_->Release(p);
      });
      break;
  }
}

void Monkey::Finish() {
  std::string unpressed;
  int missing = 0;
  for (const std::string& name : seen_)
    if (!pressed_.count(name)) {
      ++missing;
      if (unpressed.size() < 300) unpressed += " '" + name + "'";
    }
  print_("monkey: " + std::to_string(frame_) + " frames, " + std::to_string(levelStarts_) +
         " level starts, " + std::to_string(taps_) + " button taps, " + std::to_string(gestures_) +
         " gestures, " + std::to_string(keys_) + " keys; " + std::to_string(botStretches_) +
         " stretches played by the bot, " + std::to_string(botWins_) + " won; buttons " +
         std::to_string(pressed_.size()) + " pressed of " + std::to_string(seen_.size()) + " seen" +
         (missing ? " (never pressed:" + unpressed + ")" : std::string()) + "; " +
         std::to_string(exceptions_) + " caught exceptions; " + std::to_string(failures_) +
         " failed level starts");
  input_ = nullptr;
  runtime_.Quit(failures_ > 0 ? 1 : 0);
}

}  // namespace ragshot::app
