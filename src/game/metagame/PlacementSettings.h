#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/CoreInterfaces.h"
#include "game/data/FieldArray.h"
#include "game/data/FieldKey.h"
#include "game/metagame/PlacementInfo.h"
#include "runtime/core/Event.h"

namespace ragshot::metagame {

// The collectible poses: which are found, which four (at most) are appointed to the hand
// slots, and which one is selected. Saved in "Placements" + id; the selection is not saved.
class PlacementSettings : public core::IData, public core::IUnlock {
 public:
  static constexpr int kAppointSlots = 4;

  using OnSelectedHandle = rt::Event<PlacementInfo* /*newInfo*/, PlacementInfo* /*oldInfo*/>;
  using OnPlacementHandle = rt::Event<PlacementInfo*>;

  PlacementSettings() = default;
  PlacementSettings(int id, std::vector<std::shared_ptr<PlacementInfo>> placements);

  // Loading: the records take their saved state and a selection is made when none is.
  void Awake() override { Initialize(); }
  void Initialize();
  void ResetData(int id) override;
  void Unlock() override;
  std::string GetFileName() override { return "Placements" + std::to_string(_id); }

  OnSelectedHandle& onUpdateSelected() { return _onUpdateSelected; }
  OnPlacementHandle& onFindPlacement() { return _onFindPlacement; }
  OnPlacementHandle& onAppointPlacement() { return _onAppointPlacement; }
  OnPlacementHandle& onDesposePlacement() { return _onDesposePlacement; }

  // Shared by every placement list of the process.
  static PlacementInfo* placementSelected();
  void SetPlacementSelected(PlacementInfo* placement);

  int totalPlacements() const { return static_cast<int>(_placements.size()); }
  // Throws rt::ArgumentOutOfRangeException for an id outside the list.
  PlacementInfo* GetPacementInfo(int idPlacement) const;
  std::vector<PlacementInfo*> GetPlacementsAppointed() const;
  std::vector<PlacementInfo*> GetPlacementsExist() const;
  int TotalAppointed() const;
  int TotalExists() const;
  int PlaceAppointID() const;
  int FirstAppointID() const;
  bool MakeAppoint(PlacementInfo* placement);
  bool MakeDepose(PlacementInfo* placement);
  bool MakePlacementFound(PlacementInfo* placement);
  // The first placement not found yet, or null when all are.
  PlacementInfo* GetNextClaimPlacement() const;

  bool isModeBomb = false;
  int _id = 0;

 private:
  void BuildFields(int id);
  void InitializeRecords();

  OnSelectedHandle _onUpdateSelected;
  OnPlacementHandle _onFindPlacement;
  OnPlacementHandle _onAppointPlacement;
  OnPlacementHandle _onDesposePlacement;
  data::FieldKey<int> m_FreeClaim;
  data::FieldKey<int> m_LastRandomClaim;
  data::FieldArray<int> m_Appointed;
  data::FieldArray<bool> m_Exists;
  data::FieldArray<int> m_TotalADSShowed;
  std::vector<std::shared_ptr<PlacementInfo>> _placements;
  // Weak, so a selection never outlives the list that owns it.
  static inline std::weak_ptr<PlacementInfo> _placementSelected;
};

}  // namespace ragshot::metagame
