/*
 * Keeps the found poses, the hand and the selection in step between the saved fields and the
 * records. BuildFields opens the fields with their defaults, and Initialize copies them into the
 * records and picks a selection. MakeAppoint, MakeDepose and MakePlacementFound then change both
 * sides and raise their own event last, so its listeners see the finished state. A slot counts as
 * taken only when m_Appointed and the record's appointedId agree.
 */
#include "game/metagame/PlacementSettings.h"

#include <algorithm>

#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"

namespace ragshot::metagame {

PlacementSettings::PlacementSettings(int id, std::vector<std::shared_ptr<PlacementInfo>> placements)
    : _placements(std::move(placements)) {
  // Later code dereferences the entries unchecked and uses their positions as ids, so nulls go
  // before the fields are sized.
  std::erase(_placements, nullptr);
  BuildFields(id);
}

void PlacementSettings::BuildFields(int id) {
  _id = id;
  const std::string file = GetFileName();
  m_FreeClaim = data::FieldKey<int>("FreeClaim", file, 0, true);
  m_LastRandomClaim = data::FieldKey<int>("LastRandomClaim", file, 3, true);
  m_Appointed = data::FieldArray<int>("Appointed", file, 0, true);
  // A new save starts with placement 0 in slot 0 and the other slots empty at -1; m_Exists below
  // marks the same placement as found.
  for (int s = 0; s < kAppointSlots; ++s) m_Appointed.InsertSortedElement(s, s == 0 ? 0 : -1);
  m_Exists = data::FieldArray<bool>("Exists", file, 0, true);
  m_TotalADSShowed = data::FieldArray<int>("TotalADSShowed", file, 0, true);
  for (int i = 0; i < totalPlacements(); ++i) {
    m_Exists.InsertSortedElement(i, i == 0);
    m_TotalADSShowed.InsertSortedElement(i, 0);
  }
}

void PlacementSettings::InitializeRecords() {
  for (int i = 0; i < totalPlacements(); ++i) {
    PlacementInfo& p = *_placements[static_cast<size_t>(i)];
    p.id = i;
    p.isExist = m_Exists[i];
    p.appointedId = -1;
  }
}

void PlacementSettings::Initialize() {
  InitializeRecords();
  for (int s = 0; s < kAppointSlots; ++s) {
    const int id = m_Appointed[s];
    if (id < 0) continue;
    if (id >= totalPlacements()) {
      // A save from a longer list: the slot counts as empty rather than failing the load.
      rt::Log::Warning(GetFileName() + ": Appointed" + std::to_string(s) + " names placement " +
                       std::to_string(id) + ", which does not exist; the slot stays empty");
      continue;
    }
    // With 0, 2, 2, -1 saved, placement 2 keeps slot 1 and slot 2 counts as free.
    PlacementInfo& p = *_placements[static_cast<size_t>(id)];
    if (p.isApointed()) continue;  // one placement, one slot
    p.appointedId = s;
  }
  // The selection is shared by the process, so one made by another list is kept.
  if (!placementSelected() && totalPlacements() > 0) {
    // The pose in the lowest occupied slot, so the selection is always one in hand.
    const int first = FirstAppointID();
    SetPlacementSelected(GetPacementInfo(first >= 0 ? first : 0));
  }
}

void PlacementSettings::ResetData(int id) {
  _placementSelected.reset();
  BuildFields(id);
  InitializeRecords();
}

void PlacementSettings::Unlock() {
  _placementSelected.reset();
  // Fills the saved slots in id order: three placements give 0, 1, 2, -1. The records take this up
  // in Initialize.
  for (int s = 0; s < kAppointSlots; ++s) m_Appointed[s] = s < totalPlacements() ? s : -1;
  for (int i = 0; i < totalPlacements(); ++i) m_Exists[i] = true;
}

PlacementInfo* PlacementSettings::placementSelected() { return _placementSelected.lock().get(); }

void PlacementSettings::SetPlacementSelected(PlacementInfo* placement) {
  PlacementInfo* old = placementSelected();
  if (placement == old) return;
  // Looked up before any flag changes, so a foreign placement throws and the old selection stands.
  // The iterator also supplies the shared_ptr that the weak selection needs.
  auto it = std::find_if(_placements.begin(), _placements.end(),
                         [placement](const auto& p) { return p.get() == placement; });
  if (placement && it == _placements.end())
    throw rt::ArgumentException("The placement is not one of " + GetFileName());
  if (old) old->isSelected = false;
  if (placement) {
    placement->isSelected = true;
    _placementSelected = *it;
  } else {
    _placementSelected.reset();
  }
  _onUpdateSelected.Invoke(placement, old);
}

PlacementInfo* PlacementSettings::GetPacementInfo(int idPlacement) const {
  if (idPlacement < 0 || idPlacement >= totalPlacements())
    throw rt::ArgumentOutOfRangeException(
        "Index was out of range. Must be non-negative and less than the size of the "
        "collection. (Parameter 'idPlacement')");
  return _placements[static_cast<size_t>(idPlacement)].get();
}

std::vector<PlacementInfo*> PlacementSettings::GetPlacementsAppointed() const {
  std::vector<PlacementInfo*> out;
  for (int s = 0; s < kAppointSlots; ++s) {
    const int id = m_Appointed[s];
    // A slot whose record points elsewhere is a duplicate or not yet loaded, so it is skipped.
    // Walking the slots in order is what makes front() the lowest one for FirstAppointID.
    if (id >= 0 && id < totalPlacements() && _placements[static_cast<size_t>(id)]->appointedId == s)
      out.push_back(_placements[static_cast<size_t>(id)].get());
  }
  return out;
}

std::vector<PlacementInfo*> PlacementSettings::GetPlacementsExist() const {
  std::vector<PlacementInfo*> out;
  for (const auto& p : _placements)
    if (p->isExist) out.push_back(p.get());
  return out;
}

int PlacementSettings::TotalAppointed() const {
  return static_cast<int>(GetPlacementsAppointed().size());
}

int PlacementSettings::TotalExists() const { return static_cast<int>(GetPlacementsExist().size()); }

// Returns the lowest free slot, or -1 when the hand is full: with 0 and 2 taken it gives 1.
int PlacementSettings::PlaceAppointID() const {
  std::vector<bool> used(kAppointSlots, false);
  for (PlacementInfo* p : GetPlacementsAppointed())
    used[static_cast<size_t>(p->appointedId)] = true;
  for (int s = 0; s < kAppointSlots; ++s)
    if (!used[static_cast<size_t>(s)]) return s;
  return -1;
}

int PlacementSettings::FirstAppointID() const {
  std::vector<PlacementInfo*> appointed = GetPlacementsAppointed();
  return appointed.empty() ? -1 : appointed.front()->id;
}

bool PlacementSettings::MakeAppoint(PlacementInfo* p) {
  if (!p || p->isApointed() || !p->isExist) return false;
  const int s = PlaceAppointID();
  if (s < 0) return false;
  p->appointedId = s;
  m_Appointed[s] = p->id;
  SetPlacementSelected(p);
  _onAppointPlacement.Invoke(p);
  return true;
}

bool PlacementSettings::MakeDepose(PlacementInfo* p) {
  // The last pose in hand cannot leave, so FirstAppointID below still finds one to select.
  if (!p || !p->isApointed() || TotalAppointed() < 2) return false;
  // The field is cleared first because appointedId is its index.
  m_Appointed[p->appointedId] = -1;
  p->appointedId = -1;
  SetPlacementSelected(GetPacementInfo(FirstAppointID()));
  _onDesposePlacement.Invoke(p);
  return true;
}

bool PlacementSettings::MakePlacementFound(PlacementInfo* p) {
  if (!p || p->isApointed() || p->isExist) return false;
  // MakeAppoint refuses a pose that is not found, so the flag must be set first.
  p->isExist = true;
  // A full hand gives up its lowest slot: 0, 1, 2, 3 becomes 4, 1, 2, 3 when 4 is found.
  if (PlaceAppointID() < 0) MakeDepose(GetPacementInfo(FirstAppointID()));
  MakeAppoint(p);
  SetPlacementSelected(p);
  m_Exists[p->id] = true;
  _onFindPlacement.Invoke(p);
  return true;
}

PlacementInfo* PlacementSettings::GetNextClaimPlacement() const {
  for (const auto& p : _placements)
    if (!p->isExist) return p.get();
  return nullptr;
}

}  // namespace ragshot::metagame
