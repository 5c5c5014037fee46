#pragma once

namespace ragshot::rt {
class GameObject;
}

namespace ragshot::content::demo {

// The retained-UI showcase over the demo scene: a panel with a title, a row of icons, a
// radial timer and a button that changes colour and text when tapped. Returns the canvas.
rt::GameObject* BuildDemoUi();

}  // namespace ragshot::content::demo
