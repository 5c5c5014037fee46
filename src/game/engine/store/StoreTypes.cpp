/*
 * Turns the store enums into fixed names for text such as log lines; a value outside the enum,
 * possible through a cast, gives "Unknown" instead of failing.
 */
#include "game/engine/store/StoreTypes.h"

namespace ragshot::engine::store {

const char* ToString(ProductStatue statue) {
  switch (statue) {
    case ProductStatue::Non:
      return "Non";
    case ProductStatue::Selected:
      return "Selected";
    case ProductStatue::Bought:
      return "Bought";
    case ProductStatue::ForBuy:
      return "ForBuy";
  }
  return "Unknown";
}

const char* ToString(StoreType type) {
  switch (type) {
    case StoreType::Skin:
      return "Skin";
    case StoreType::Shape:
      return "Shape";
  }
  return "Unknown";
}

}  // namespace ragshot::engine::store
