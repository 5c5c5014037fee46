// The bot's answers to the reward screens that open by themselves at a level's start: it takes
// every offer, watches the video when one is asked for, opens every box it has a key for and
// rates the game four stars (the top rating would open a browser).
#include <vector>

#include "app/Bot.h"
#include "game/main/ui/BoxPrizeItem.h"
#include "game/main/ui/ClaimPanel.h"
#include "game/main/ui/KeyPrizePanel.h"
#include "game/main/ui/RateUsPanel.h"
#include "game/main/ui/RewardedIndependencyDay.h"
#include "game/main/ui/RewardedPanel.h"
#include "game/main/ui/SettingsView.h"
#include "game/metagame/PlacementPanel.h"
#include "runtime/app/Runtime.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/EventInterfaces.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::app {

namespace {
// A video the advert service never delivers must not keep an offer open for ever.
constexpr int kDeclineAfterFrames = 60 * 8;
constexpr int kRateUsStar = 3;
// Between two taps on these screens: long enough for a tap to land and the screen to answer.
constexpr int kOfferTapFrames = 20;

bool Shown(const rt::Component* c) {
  return c && c->gameObject() && c->gameObject()->activeInHierarchy();
}
// Shown, enabled and not covered by another screen at its centre (a tap there would land on
// the cover instead).
bool Tappable(rt::Button* b) {
  if (!Shown(b) || !b->IsInteractable()) return false;
  auto* rect = b->GetComponent<rt::RectTransform>();
  if (!rect) return false;
  auto corners = rect->GetWorldCorners();
  rt::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
  for (rt::GraphicRaycaster* caster : rt::GraphicRaycaster::all()) {
    std::vector<rt::RaycastResult> hits = caster->Raycast(centre);
    if (hits.empty() || !hits.front().gameObject) continue;
    for (rt::Transform* t = hits.front().gameObject->transform(); t; t = t->parent())
      if (t == b->transform()) return true;
    return false;
  }
  return true;
}
}  // namespace

bool Bot::AnswerRewardScreens() {
  std::vector<rt::Button*> order;
  bool open = false;
  for (auto* p : claims_.Live(runtime_)) {
    open = true;
    order.push_back(p->_claimButton);
  }
  for (auto* p : rewarded_.Live(runtime_)) {
    open = true;
    order.push_back(p->_freeRewardedButton);
    if (offerFrames_ < kDeclineAfterFrames) {
      order.push_back(p->_rewardedButton);
    } else {
      order.push_back(p->_cancelButton);
    }
  }
  for (auto* p : holidays_.Live(runtime_)) {
    open = true;
    order.push_back(p->_rewardedButton);
  }
  for (auto* p : keyPrizes_.Live(runtime_)) {
    open = true;
    if (p->keysExist() > 0) {
      for (auto* box : p->boxPrizeItems())
        if (box->statue == main::ui::BoxStatue::Close) {
          order.push_back(box->_openButton);
          break;
        }
    } else if (offerFrames_ < kDeclineAfterFrames) {
      order.push_back(p->_rewardKeys);
    }
    order.push_back(p->_closePanel);
  }
  for (auto* p : rateUs_.Live(runtime_)) {
    open = true;
    if (kRateUsStar < static_cast<int>(p->_starsInfo.size()))
      order.push_back(p->_starsInfo[kRateUsStar].button);
    order.push_back(p->_later);
  }
  for (auto* p : settings_.All(runtime_))
    if (p->isShown()) {
      open = true;
      order.push_back(p->_exitButton);
    }
  for (auto* p : placements_.Live(runtime_))
    if (p->activeSelf()) {
      open = true;
      order.push_back(p->_exitButton);
    }
  offerFrames_ = open ? offerFrames_ + 1 : 0;
  // While the last tap lands the screen stays open: the level still waits.
  if (frame_ < nextTapFrame_) return open;
  for (rt::Button* b : order)
    if (Tappable(b) && TapButton(b)) {
      nextTapFrame_ = frame_ + kOfferTapFrames;
      return true;
    }
  // Open but covered by another screen (the store, the missions): the rest of the bot closes
  // that one first.
  return false;
}

}  // namespace ragshot::app
