#pragma once

#include <memory>

#include "game/main/ui/Panel.h"
#include "runtime/ui/Sprite.h"

namespace ragshot::main::level {
class LevelsData;
}
namespace ragshot::rt {
class Image;
}

namespace ragshot::main::ui {

class ClaimsManager;
class IClaim;

// Base of the level-start offers: a panel showing the offered item that carries the claims
// manager's bookkeeping for it.
class ClaimBehaviour : public Panel {
 public:
  // The picture of the offered item (may be null).
  virtual rt::SpritePtr sprite() = 0;
  // Whether there is something to offer.
  virtual bool AllowShow() = 0;

  void AddClaim(std::shared_ptr<IClaim> claim);
  void ExecuteClaim();

  ClaimsManager* m_ClaimsManager = nullptr;
  std::shared_ptr<level::LevelsData> m_LevelsData;
  rt::Image* m_Image = nullptr;

 protected:
  int playerLevel() const;
  std::shared_ptr<IClaim> m_Claim;
};

}  // namespace ragshot::main::ui
