#pragma once

namespace ragshot::main::ui {
class ZoomOutPanel;
}
namespace ragshot::rt {
class Transform;
}

namespace ragshot::content {

// The reward screens of the main canvas: the pose strip and placements screen on the normal
// view, the level-start offers (claims, rewarded skins and shapes, key prizes), the key
// counter and the small screens (settings, rate-us, level strip, interface hider).
void BuildRewardScreens(rt::Transform* canvas, main::ui::ZoomOutPanel* normal);

}  // namespace ragshot::content
