#pragma once

#include <functional>

#include "runtime/core/Vector3.h"

namespace ragshot {
class SpecialEventButton;
}

namespace ragshot::app {

// What the autoplay bot knows about special-event buttons: which armed button would bring its
// props down on a group of bad guys (and on no hostage), and where to aim to press it.
class BotButtons {
 public:
  // A group is this many bad guys within reach of one button's props.
  static constexpr int kGroup = 2;

  // The armed button worth pressing whose face `reachable` accepts; null when none.
  static SpecialEventButton* Pick(const std::function<bool(const rt::Vector3&)>& reachable);
  // A pressed button is still running its props: a player waits to see what they do.
  static bool Running();
  // The middle of the button's face.
  static rt::Vector3 AimPoint(const SpecialEventButton* button);
  // Live bad guys the button's props would reach; -1 when a hostage stands there too.
  static int GroupUnder(const SpecialEventButton* button);
};

}  // namespace ragshot::app
