#pragma once

namespace ragshot::content {

// Registers every template, scene and data asset the game ships with.
void RegisterAll();

}  // namespace ragshot::content
