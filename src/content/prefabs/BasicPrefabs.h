#pragma once

namespace ragshot::content {

// Ground, blocks, props and fail zones for level files (the figures are in EnemyPrefabs).
void RegisterBasicPrefabs();

}  // namespace ragshot::content
