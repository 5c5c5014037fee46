#pragma once

namespace ragshot::rt {
class Runtime;
class Scene;
}  // namespace ragshot::rt

namespace ragshot::content {

// A lit showcase of the renderer: ground, crates, a capsule figure, a shadow-casting sun, the
// sky, immediate-mode text and the developer window. The host shows it with --demo, and by
// default while the game has no scene of its own.
class DemoScene {
 public:
  static constexpr const char* kName = "Demo";
  static void Register(rt::Runtime& runtime);
  static void Build(rt::Scene& scene);
};

}  // namespace ragshot::content
