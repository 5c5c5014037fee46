#pragma once

namespace ragshot::content {

// Ground, blocks, props, fail zones and stand-in figures for level files.
void RegisterBasicPrefabs();

}  // namespace ragshot::content
