#pragma once

namespace ragshot::content {

// Registers how the start-up settings "AppsSettings" are read from assets/data.
void RegisterAppsAssets();

}  // namespace ragshot::content
