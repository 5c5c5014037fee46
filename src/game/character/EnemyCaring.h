#pragma once

namespace ragshot {

// What an enemy carries; the value minus one indexes the enemy's carried-item list.
enum class EnemyCaring { None = 0, MoneyCase = 1, Key = 2, Pistol = 3, Baloon = 4 };

}  // namespace ragshot
