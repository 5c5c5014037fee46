/*
 * Holds the claim behind an offer and shows the offered item's picture. AddClaim has to come
 * before ExecuteClaim, which does nothing but log without a claim.
 */
#include "game/main/ui/ClaimBehaviour.h"

#include "game/main/level/LevelsData.h"
#include "game/main/ui/IClaim.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Image.h"

namespace ragshot::main::ui {

namespace {
std::string Text(const std::shared_ptr<IClaim>& claim) {
  return claim ? claim->ToString() : "null";
}
}  // namespace

void ClaimBehaviour::AddClaim(std::shared_ptr<IClaim> claim) {
  m_Claim = std::move(claim);
  rt::Log::Info("m_Claim: " + Text(m_Claim));
  if (m_Image) {
    rt::SpritePtr picture = sprite();
    m_Image->SetSprite(picture);
    m_Image->SetEnabled(picture != nullptr);  // no white square for an item without a picture
  }
}

void ClaimBehaviour::ExecuteClaim() {
  rt::Log::Info("m_Claim: " + Text(m_Claim));
  // The claim is kept afterwards, so a second call runs it again; ClaimPanel prevents that with
  // claimed_.
  if (m_Claim) m_Claim->OnClaim();
}

int ClaimBehaviour::playerLevel() const { return m_LevelsData ? m_LevelsData->playerLevel() : 0; }

}  // namespace ragshot::main::ui
