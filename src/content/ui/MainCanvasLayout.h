#pragma once

namespace ragshot::rt {
class GameObject;
}

namespace ragshot::content {

struct EnvironmentScene;

// Hangs the main canvas on every environment scene.
void RegisterMainCanvas();
// Builds the main canvas into the scene being built and hands its ray caster and aim mark to
// the scene; the canvas starts the level. Returns the canvas object.
rt::GameObject* BuildMainCanvas(EnvironmentScene& scene);

}  // namespace ragshot::content
