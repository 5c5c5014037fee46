/*
 * Plays the part of an ad service inside the process: loads, failures, displays and revenue follow
 * the delays and chances in Settings. One State, reached through S(), holds it all, and calls
 * change it at once. Listeners hear nothing during the call; their notifications are queued, and
 * Pump, run by a subsystem in the frame loop, advances the timers and then delivers the queue. A
 * caller sets the key, initializes with its unit ids, waits until that is done, then loads an ad
 * and shows it once ready.
 */
#include "runtime/services/AdMediationSdk.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <utility>

#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/services/AdMediationDebugger.h"
#include "runtime/services/AdMediationScreen.h"
#include "runtime/time/Time.h"

namespace ragshot::rt::services {

namespace {

using Sdk = AdMediationSdk;

// Loading, ready or neither; the two flags are not set together. remaining is the seconds left and
// counts only while loading is true.
struct Unit {
  bool loading = false;
  double remaining = 0;
  bool ready = false;
};

// Exists from CreateBanner until DestroyBanner. Hiding clears showing alone, so the banner can be
// shown again without a new create.
struct BannerState {
  bool created = false;
  bool showing = false;
};

// The one full-screen ad. Closing it clears only active, so the other fields go on describing the
// last ad and have to be read with active in mind.
struct Showing {
  bool active = false;
  Sdk::AdFormat format = Sdk::AdFormat::Interstitial;
  Sdk::AdInfo info;
  double remaining = 0;
};

// Queued notifications hold a reference to this object, so it must outlive the queue;
// ResetForTests empties the queue before replacing it.
struct Events {
  Event<const Sdk::SdkConfiguration&> initialized;
  Sdk::AdEvent interLoaded, interDisplayed, interClicked, interHidden, interRevenue;
  Sdk::AdFailedEvent interLoadFailed, interDisplayFailed;
  Sdk::AdEvent rewLoaded, rewDisplayed, rewClicked, rewHidden, rewRevenue;
  Sdk::AdFailedEvent rewLoadFailed, rewDisplayFailed;
  Sdk::RewardEvent rewReward;
  Sdk::AdEvent bannerRevenue;
};

struct State {
  Sdk::Settings settings;
  std::mt19937_64 rng{0x5eed};
  std::string key;
  std::vector<std::string> units;
  bool initStarted = false;
  bool initialized = false;
  double initRemaining = 0;
  bool consent = false;
  std::map<std::pair<Sdk::AdFormat, std::string>, Unit> loads;
  std::map<std::string, BannerState> banners;
  Showing showing;
  // Guards queue alone; the other fields are used without it.
  std::mutex queueMutex;
  std::vector<std::function<void()>> queue;
  std::unique_ptr<Events> events = std::make_unique<Events>();
};

State& S() {
  static State s;
  return s;
}

// Drives the stand-in from the frame loop, like the real service's main-thread dispatcher.
class AdMediationPump : public Subsystem {
 public:
  // Takes unscaled time instead of the delta handed in, so ad timers ignore the game's time scale.
  void Update(float) override { Sdk::Pump(Time::unscaledDeltaTime()); }
};

constexpr int kPumpOrder = 450;

// Called where a load, the initialization or a notification needs frames to pass. Without a
// runtime it does nothing, and the work waits in State until a later call finds one. The lookup
// keeps it to one pump per runtime.
void EnsurePump() {
  Runtime* rt = Runtime::TryCurrent();
  if (rt && !rt->GetSystem<AdMediationPump>())
    rt->AddSystem(std::make_unique<AdMediationPump>(), kPumpOrder);
}

void Enqueue(std::function<void()> fn) {
  EnsurePump();
  std::lock_guard lock(S().queueMutex);
  S().queue.push_back(std::move(fn));
}

void Rec(const char* kind, Json fields = Json::MakeObject()) {
  Json e = Json::MakeObject();
  e.set("event", kind);
  for (auto& [k, v] : fields.asObject()) e.set(k, v);
  Sdk::recorder().Record(std::move(e));
}

Json Fields(std::initializer_list<std::pair<const char*, Json>> list) {
  Json o = Json::MakeObject();
  for (const auto& [k, v] : list) o.set(k, v);
  return o;
}

// True for draws below chance, so 0.25 passes a quarter of the time. At 1 or more and at 0 or less
// nothing is drawn, so certain outcomes don't shift the random sequence for later rolls.
bool Roll(double chance) {
  if (chance >= 1) return true;
  if (chance <= 0) return false;
  return std::uniform_real_distribution<double>(0, 1)(S().rng) < chance;
}

bool KnownUnit(const std::string& unit, const char* what) {
  const auto& units = S().units;
  if (std::find(units.begin(), units.end(), unit) != units.end()) return true;
  Log::Error(std::string("AdMediationSdk: ") + what + " for unknown ad unit '" + unit + "'");
  return false;
}

const char* FormatCode(Sdk::AdFormat f) {
  switch (f) {
    case Sdk::AdFormat::Banner:
      return "BANNER";
    case Sdk::AdFormat::Interstitial:
      return "INTER";
    default:
      return "REWARDED";
  }
}

// Copies the settings as they are now: a later Configure doesn't change the network or revenue of
// an ad already shown or queued.
Sdk::AdInfo MakeInfo(Sdk::AdFormat format, const std::string& unit, const std::string& placement) {
  Sdk::AdInfo info;
  info.adUnitIdentifier = unit;
  info.adFormat = FormatCode(format);
  info.networkName = S().settings.networkName;
  info.placement = placement;
  info.revenue = S().settings.revenuePerAd;
  return info;
}

// Starts a countdown that Pump finishes. With a delay of 0.5 and frames of 0.2, remaining goes
// 0.3, 0.1, -0.1 and the load ends on the third frame. Before initialization the request is
// recorded and dropped, not kept for later.
void Load(Sdk::AdFormat format, const std::string& unit) {
  State& s = S();
  if (!s.initialized) {
    Rec("load_ignored", Fields({{"format", Sdk::Name(format)}, {"adUnit", unit}}));
    return;
  }
  if (!KnownUnit(unit, "load")) return;
  Unit& u = s.loads[{format, unit}];
  // A unit loads one ad at a time, as the real service does.
  if (u.loading || u.ready) return;
  u.loading = true;
  u.remaining = s.settings.loadDelaySeconds;
  EnsurePump();
  Rec("load", Fields({{"format", Sdk::Name(format)}, {"adUnit", unit}}));
}

// Uses find so that asking creates no entry, which would show up in adUnitStatuses as not loaded.
bool Ready(Sdk::AdFormat format, const std::string& unit) {
  auto it = S().loads.find({format, unit});
  return it != S().loads.end() && it->second.ready;
}

// Runs inside Pump's walk over loads, so it touches only the unit it is given. After no fill the
// unit is neither loading nor ready: nothing retries by itself, but a new Load starts over.
void FinishLoad(Sdk::AdFormat format, const std::string& unit, Unit& u) {
  u.loading = false;
  Sdk::AdInfo info = MakeInfo(format, unit, "");
  Events& ev = *S().events;
  bool inter = format == Sdk::AdFormat::Interstitial;
  if (Roll(S().settings.fill)) {
    u.ready = true;
    Rec("loaded", Fields({{"format", Sdk::Name(format)}, {"adUnit", unit}}));
    // unit and info are copied because this call's own are gone by the time the queue runs; ev
    // refers to the Events held by State.
    Enqueue(
        [&ev, inter, unit, info] { (inter ? ev.interLoaded : ev.rewLoaded).Invoke(unit, info); });
  } else {
    Rec("load_failed", Fields({{"format", Sdk::Name(format)}, {"adUnit", unit}}));
    Sdk::ErrorInfo err{204, "No Fill"};
    Enqueue([&ev, inter, unit, err, info] {
      (inter ? ev.interLoadFailed : ev.rewLoadFailed).Invoke(unit, err, info);
    });
  }
}

// An uninitialized service or an unknown unit ends the call without a notification; the later
// checks queue a display failure with a code. Success queues displayed and then, if the ad pays,
// revenue, so listeners hear them in that order.
void Show(Sdk::AdFormat format, const std::string& unit, const std::string& placement) {
  State& s = S();
  Events& ev = *s.events;
  bool inter = format == Sdk::AdFormat::Interstitial;
  Sdk::AdInfo info = MakeInfo(format, unit, placement);
  auto fail = [&](int code, const char* message) {
    Rec("display_failed", Fields({{"format", Sdk::Name(format)},
                                  {"adUnit", unit},
                                  {"placement", placement},
                                  {"code", code}}));
    Sdk::ErrorInfo err{code, message};
    Enqueue([&ev, inter, unit, err, info] {
      (inter ? ev.interDisplayFailed : ev.rewDisplayFailed).Invoke(unit, err, info);
    });
  };
  if (!s.initialized || !KnownUnit(unit, "show")) return;
  // Checked before the ad is used up, so a waiting ad stays ready for another try.
  if (s.showing.active) return fail(-23, "Another ad is already showing");
  if (!Ready(format, unit)) return fail(-24, "Ad not ready");
  // Used up before the display roll: a failed display costs the ad, and the unit has to load
  // again. It also lets the next ad load while this one is on screen.
  s.loads[{format, unit}].ready = false;
  if (Roll(s.settings.displayFailure)) return fail(-5001, "Ad failed to display");
  s.showing = Showing{true, format, info, s.settings.adSeconds};
  AdMediationScreen::Ensure();
  Rec("displayed",
      Fields({{"format", Sdk::Name(format)}, {"adUnit", unit}, {"placement", placement}}));
  Enqueue([&ev, inter, unit, info] {
    (inter ? ev.interDisplayed : ev.rewDisplayed).Invoke(unit, info);
  });
  if (info.revenue > 0) {
    Rec("revenue_paid",
        Fields({{"format", Sdk::Name(format)}, {"adUnit", unit}, {"revenue", info.revenue}}));
    Enqueue(
        [&ev, inter, unit, info] { (inter ? ev.interRevenue : ev.rewRevenue).Invoke(unit, info); });
  }
}

}  // namespace

EventRecorder& Sdk::recorder() {
  static EventRecorder r("ad_mediation");
  return r;
}

const char* Sdk::Name(ConsentDialogState s) {
  switch (s) {
    case ConsentDialogState::Applies:
      return "Applies";
    case ConsentDialogState::DoesNotApply:
      return "DoesNotApply";
    default:
      return "Unknown";
  }
}

const char* Sdk::Name(AdFormat f) {
  switch (f) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    default:
      return "rewarded";
  }
}

// Up to four characters are masked whole, so a short key isn't shown in full: "abcdef" gives
// "abcd..." and "abcd" gives "...".
std::string Sdk::MaskKey(const std::string& key) {
  return (key.size() > 4 ? key.substr(0, 4) : std::string()) + "...";
}

// Countdowns already running keep the delay they started with, while fill, displayFailure and
// unattended are read when needed, so a change to them also reaches loads and ads under way.
void Sdk::Configure(const Settings& settings) { S().settings = settings; }
const Sdk::Settings& Sdk::settings() { return S().settings; }
void Sdk::SetSeed(uint64_t seed) { S().rng.seed(seed); }

void Sdk::SetSdkKey(const std::string& key) {
  S().key = key;
  // The key is a secret: records keep only its start.
  Rec("set_sdk_key", Fields({{"sdkKey", MaskKey(key)}}));
}

// Each call with a key set adds its new unit ids, but only the first starts the countdown: {a, b}
// and then {b, c} leaves a, b, c. Even with a zero delay, initialized turns true in a later Pump,
// not here.
void Sdk::InitializeSdk(const std::vector<std::string>& adUnitIdentifiers) {
  State& s = S();
  if (s.key.empty()) {
    Log::Error("AdMediationSdk: InitializeSdk without an SDK key");
    return;
  }
  Json units = Json::MakeArray();
  for (const auto& u : adUnitIdentifiers) units.push_back(u);
  Rec("initialize", Fields({{"adUnits", units}}));
  for (const auto& u : adUnitIdentifiers)
    if (std::find(s.units.begin(), s.units.end(), u) == s.units.end()) s.units.push_back(u);
  if (s.initStarted) return;
  s.initStarted = true;
  s.initRemaining = s.settings.initDelaySeconds;
  EnsurePump();
}

bool Sdk::IsInitialized() { return S().initialized; }

Sdk::SdkConfiguration Sdk::configuration() {
  return SdkConfiguration{S().settings.consentDialogState, S().settings.countryCode};
}

void Sdk::SetHasUserConsent(bool consent) {
  S().consent = consent;
  Rec("user_consent", Fields({{"consent", consent}}));
}
bool Sdk::HasUserConsent() { return S().consent; }

void Sdk::LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
bool Sdk::IsInterstitialReady(const std::string& unit) {
  return Ready(AdFormat::Interstitial, unit);
}
void Sdk::ShowInterstitial(const std::string& unit, const std::string& placement,
                           const std::string&) {
  Show(AdFormat::Interstitial, unit, placement);
}
void Sdk::LoadRewardedAd(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
bool Sdk::IsRewardedAdReady(const std::string& unit) { return Ready(AdFormat::Rewarded, unit); }
void Sdk::ShowRewardedAd(const std::string& unit, const std::string& placement,
                         const std::string&) {
  Show(AdFormat::Rewarded, unit, placement);
}

// Does nothing before initialization. Creating an existing banner keeps whether it is showing, and
// the position goes only into the record.
void Sdk::CreateBanner(const std::string& unit, BannerPosition position) {
  if (!S().initialized || !KnownUnit(unit, "banner")) return;
  S().banners[unit].created = true;
  Rec("banner_create",
      Fields(
          {{"adUnit", unit},
           {"position", position == BannerPosition::TopCenter ? "top_center" : "bottom_center"}}));
}

void Sdk::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                  const std::string& value) {
  Rec("banner_extra_parameter", Fields({{"adUnit", unit}, {"key", key}, {"value", value}}));
}

void Sdk::SetBannerBackgroundColor(const std::string& unit, const Color& c) {
  Json rgba = Json::MakeArray();
  for (float v : {c.r, c.g, c.b, c.a}) rgba.push_back(v);
  Rec("banner_background", Fields({{"adUnit", unit}, {"color", rgba}}));
}

void Sdk::ShowBanner(const std::string& unit) {
  auto it = S().banners.find(unit);
  if (it == S().banners.end() || !it->second.created) {
    Log::Warning("AdMediationSdk: ShowBanner before CreateBanner for '" + unit + "'");
    return;
  }
  // Stops repeated calls, so a banner pays once for each time it goes from hidden to showing.
  if (it->second.showing) return;
  it->second.showing = true;
  AdMediationScreen::Ensure();
  Rec("banner_show", Fields({{"adUnit", unit}}));
  AdInfo info = MakeInfo(AdFormat::Banner, unit, "");
  if (info.revenue > 0) {
    Events& ev = *S().events;
    Enqueue([&ev, unit, info] { ev.bannerRevenue.Invoke(unit, info); });
  }
}

void Sdk::HideBanner(const std::string& unit) {
  auto it = S().banners.find(unit);
  if (it == S().banners.end() || !it->second.showing) return;
  it->second.showing = false;
  Rec("banner_hide", Fields({{"adUnit", unit}}));
}

void Sdk::DestroyBanner(const std::string& unit) {
  if (S().banners.erase(unit)) Rec("banner_destroy", Fields({{"adUnit", unit}}));
}

bool Sdk::IsBannerShowing(const std::string& unit) {
  auto it = S().banners.find(unit);
  return it != S().banners.end() && it->second.showing;
}

// Acts for the player: Click leaves the ad up, the other actions close it. Returns false when no
// ad is showing. The state changes now, so another ad can be shown before listeners hear that this
// one closed.
bool Sdk::UserActs(UserAction action) {
  State& s = S();
  if (!s.showing.active) return false;
  Events& ev = *s.events;
  AdInfo info = s.showing.info;
  std::string unit = info.adUnitIdentifier;
  bool inter = s.showing.format == AdFormat::Interstitial;
  // Indexed by the enum's value, so the order must match UserAction.
  const char* names[] = {"watch_to_end", "close_early", "click"};
  Rec("user", Fields({{"action", names[static_cast<int>(action)]}, {"adUnit", unit}}));
  if (action == UserAction::Click) {
    Enqueue(
        [&ev, inter, unit, info] { (inter ? ev.interClicked : ev.rewClicked).Invoke(unit, info); });
    return true;
  }
  s.showing.active = false;
  // Queued ahead of hidden, so a listener already has the reward when the ad is reported closed.
  // Interstitials and ads closed early give none.
  if (!inter && action == UserAction::WatchToEnd) {
    Reward reward{"coins", 1};
    Enqueue([&ev, unit, reward, info] { ev.rewReward.Invoke(unit, reward, info); });
  }
  Enqueue([&ev, inter, unit, info] { (inter ? ev.interHidden : ev.rewHidden).Invoke(unit, info); });
  return true;
}

bool Sdk::IsAnyBannerShowing() {
  for (const auto& [unit, banner] : S().banners)
    if (banner.showing) return true;
  return false;
}

// Gives a unit one row per format it has been used with, interstitial, rewarded, then banner, or a
// single row with an empty format when there is none.
std::vector<Sdk::AdUnitStatus> Sdk::adUnitStatuses() {
  const State& s = S();
  std::vector<AdUnitStatus> out;
  for (const std::string& unit : s.units) {
    const size_t before = out.size();
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      auto it = s.loads.find({format, unit});
      if (it == s.loads.end()) continue;
      // Tested first because Show cleared ready, and the entry may already describe the next ad
      // being loaded.
      const bool onScreen =
          s.showing.active && s.showing.format == format && s.showing.info.adUnitIdentifier == unit;
      const char* state = onScreen             ? "showing"
                          : it->second.ready   ? "ready"
                          : it->second.loading ? "loading"
                                               : "not loaded";
      out.push_back({unit, Name(format), state});
    }
    if (auto it = s.banners.find(unit); it != s.banners.end())
      out.push_back({unit, Name(AdFormat::Banner), it->second.showing ? "showing" : "hidden"});
    if (out.size() == before) out.push_back({unit, "", "not requested"});
  }
  return out;
}

void Sdk::ShowMediationDebugger() {
  Rec("mediation_debugger");
  AdMediationDebugger::Show();
}
void Sdk::HideMediationDebugger() { AdMediationDebugger::Hide(); }
bool Sdk::IsMediationDebuggerShowing() { return AdMediationDebugger::isShowing(); }

bool Sdk::IsInitializationStarted() { return S().initStarted; }
std::string Sdk::maskedSdkKey() { return S().key.empty() ? std::string() : MaskKey(S().key); }

bool Sdk::isAdShowing() { return S().showing.active; }
// Falls only while unattended is set; otherwise it keeps its value until the ad is closed.
double Sdk::showingSecondsLeft() { return S().showing.active ? S().showing.remaining : 0; }
// Doesn't check active: between ads this is the last ad's format, so ask isAdShowing first.
Sdk::AdFormat Sdk::showingFormat() { return S().showing.format; }
std::string Sdk::showingPlacement() {
  return S().showing.active ? S().showing.info.placement : std::string();
}

void Sdk::Pump(double dt) {
  State& s = S();
  if (s.initStarted && !s.initialized) {
    s.initRemaining -= dt;
    if (s.initRemaining <= 0) {
      s.initialized = true;
      SdkConfiguration config = configuration();
      Rec("initialized",
          Fields({{"consentDialogState", static_cast<int>(config.consentDialogState)},
                  {"countryCode", config.countryCode}}));
      Events& ev = *s.events;
      Enqueue([&ev, config] { ev.initialized.Invoke(config); });
    }
  }
  for (auto& [key, unit] : s.loads) {
    if (!unit.loading) continue;
    unit.remaining -= dt;
    if (unit.remaining <= 0) FinishLoad(key.first, key.second, unit);
  }
  if (s.showing.active && s.settings.unattended) {
    s.showing.remaining -= dt;
    if (s.showing.remaining <= 0) {
      // A click alone doesn't close an ad, and with remaining used up it would repeat every frame.
      // So Click is followed by WatchToEnd: a rewarded ad then announces clicked, reward and
      // hidden.
      if (s.settings.unattendedAction == UserAction::Click) UserActs(UserAction::Click);
      UserActs(s.settings.unattendedAction == UserAction::CloseEarly ? UserAction::CloseEarly
                                                                     : UserAction::WatchToEnd);
    }
  }
  std::vector<std::function<void()>> batch;
  {
    // The lock is held for the swap alone. Listeners may load or show ads, which can take the same
    // non-recursive mutex in Enqueue and grow the queue, so they run from the local batch.
    std::lock_guard lock(s.queueMutex);
    batch.swap(s.queue);
  }
  // What these notifications queue in turn is delivered next frame.
  for (auto& fn : batch) fn();
}

size_t Sdk::queuedCount() {
  std::lock_guard lock(S().queueMutex);
  return S().queue.size();
}

void Sdk::ResetForTests() {
  State& s = S();
  {
    std::lock_guard lock(s.queueMutex);
    s.queue.clear();
  }
  s.settings = Settings{};
  s.rng.seed(0x5eed);
  s.key.clear();
  s.units.clear();
  s.initStarted = s.initialized = s.consent = false;
  s.initRemaining = 0;
  s.loads.clear();
  s.banners.clear();
  s.showing = Showing{};
  s.events = std::make_unique<Events>();
  AdMediationDebugger::Hide();
  recorder().Clear();
}

// These getters return events inside the current Events, so listeners must subscribe again after
// ResetForTests. A rewarded ad watched to the end raises loaded, displayed, revenue paid if it
// pays, reward and hidden, in that order.
Event<const Sdk::SdkConfiguration&>& Sdk::onSdkInitialized() { return S().events->initialized; }
Sdk::AdEvent& Sdk::onInterstitialLoaded() { return S().events->interLoaded; }
Sdk::AdFailedEvent& Sdk::onInterstitialLoadFailed() { return S().events->interLoadFailed; }
Sdk::AdEvent& Sdk::onInterstitialDisplayed() { return S().events->interDisplayed; }
Sdk::AdFailedEvent& Sdk::onInterstitialDisplayFailed() { return S().events->interDisplayFailed; }
Sdk::AdEvent& Sdk::onInterstitialClicked() { return S().events->interClicked; }
Sdk::AdEvent& Sdk::onInterstitialHidden() { return S().events->interHidden; }
Sdk::AdEvent& Sdk::onInterstitialRevenuePaid() { return S().events->interRevenue; }
Sdk::AdEvent& Sdk::onRewardedLoaded() { return S().events->rewLoaded; }
Sdk::AdFailedEvent& Sdk::onRewardedLoadFailed() { return S().events->rewLoadFailed; }
Sdk::AdEvent& Sdk::onRewardedDisplayed() { return S().events->rewDisplayed; }
Sdk::AdFailedEvent& Sdk::onRewardedDisplayFailed() { return S().events->rewDisplayFailed; }
Sdk::AdEvent& Sdk::onRewardedClicked() { return S().events->rewClicked; }
Sdk::AdEvent& Sdk::onRewardedHidden() { return S().events->rewHidden; }
Sdk::RewardEvent& Sdk::onRewardedReceivedReward() { return S().events->rewReward; }
Sdk::AdEvent& Sdk::onRewardedRevenuePaid() { return S().events->rewRevenue; }
Sdk::AdEvent& Sdk::onBannerRevenuePaid() { return S().events->bannerRevenue; }

}  // namespace ragshot::rt::services
