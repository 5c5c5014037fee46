#pragma once

namespace ragshot::content {

// Moving level pieces that follow path assets (assets/paths/<name>.json).
void RegisterPathPrefabs();

}  // namespace ragshot::content
