/*
 * Ends the held tween; with an empty handle, nothing happens.
 */
#include "game/path/DOTWeenService.h"

#include "runtime/scene/Transform.h"

namespace ragshot::path {

void DOTWeenService::StopTween() {
  if (_tween) _tween.Kill();
}

}  // namespace ragshot::path
