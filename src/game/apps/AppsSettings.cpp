/*
 * Names the provider choice as text; anything besides Simulator and Debug reads as Non.
 */
#include "game/apps/AppsSettings.h"

namespace ragshot::apps {

const char* ToString(ShowADSType v) {
  switch (v) {
    case ShowADSType::Simulator:
      return "Simulator";
    case ShowADSType::Debug:
      return "Debug";
    default:
      return "Non";
  }
}

}  // namespace ragshot::apps
