#pragma once

namespace ragshot::engine::store {

// What a product is to its store. The numbers are what the save files hold.
enum class ProductStatue { Non = -1, Selected = 0, Bought = 1, ForBuy = 2 };

// The kind of a store: skins are fired on ordinary levels, shapes on bomb levels.
enum class StoreType { Skin = 0, Shape = 1 };

const char* ToString(ProductStatue statue);
const char* ToString(StoreType type);

}  // namespace ragshot::engine::store
