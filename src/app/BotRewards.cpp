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
#include "runtime/ui/Button.h"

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
bool Tappable(const rt::Button* b) { return Shown(b) && b->IsInteractable(); }
}  // namespace

bool Bot::AnswerRewardScreens() {
  std::vector<rt::Button*> order;
  bool open = false;
  for (auto* p : rt::FindObjectsOfType<main::ui::ClaimPanel>()) {
    open = true;
    order.push_back(p->_claimButton);
  }
  for (auto* p : rt::FindObjectsOfType<main::ui::RewardedPanel>()) {
    open = true;
    order.push_back(p->_freeRewardedButton);
    if (offerFrames_ < kDeclineAfterFrames) {
      order.push_back(p->_rewardedButton);
    } else {
      order.push_back(p->_cancelButton);
    }
  }
  for (auto* p : rt::FindObjectsOfType<main::ui::RewardedIndependencyDay>()) {
    open = true;
    order.push_back(p->_rewardedButton);
  }
  for (auto* p : rt::FindObjectsOfType<main::ui::KeyPrizePanel>()) {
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
  for (auto* p : rt::FindObjectsOfType<main::ui::RateUsPanel>()) {
    open = true;
    if (kRateUsStar < static_cast<int>(p->_starsInfo.size()))
      order.push_back(p->_starsInfo[kRateUsStar].button);
    order.push_back(p->_later);
  }
  for (auto* p : rt::FindObjectsOfType<main::ui::SettingsView>(true))
    if (p->isShown()) {
      open = true;
      order.push_back(p->_exitButton);
    }
  for (auto* p : rt::FindObjectsOfType<metagame::PlacementPanel>())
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
  return open;
}

}  // namespace ragshot::app
