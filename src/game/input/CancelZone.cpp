/*
 * Holds a single zone shared by the whole program: a new Set replaces the last one, and queries
 * honour it only while its owner lives and both callbacks are present.
 */
#include "game/input/CancelZone.h"

namespace ragshot::input {

namespace {
struct Zone {
  rt::Ref<rt::Object> owner;
  // The plain address is kept beside the reference so that Clear can match the owner by identity
  // alone.
  const rt::Object* key = nullptr;
  CancelZone::Contains contains;
  CancelZone::Cancel cancel;
};
Zone& Current() {
  static Zone zone;
  return zone;
}
bool Live(const Zone& z) { return z.key && z.owner.get() && z.contains && z.cancel; }
}  // namespace

void CancelZone::Set(const rt::Object* owner, Contains contains, Cancel cancel) {
  Zone& z = Current();
  z.owner = rt::Ref<rt::Object>(const_cast<rt::Object*>(owner));
  z.key = owner;
  z.contains = std::move(contains);
  z.cancel = std::move(cancel);
}

void CancelZone::Clear(const rt::Object* owner) {
  Zone& z = Current();
  // If another owner has since called Set, the keys differ and the newer zone stays.
  if (z.key == owner) z = Zone{};
}

bool CancelZone::IsInside(const rt::Vector3& screen) {
  const Zone& z = Current();
  return Live(z) && z.contains(screen);
}

bool CancelZone::Invoke() {
  Zone z = Current();  // the action may clear the zone
  if (!Live(z)) return false;
  z.cancel();
  return true;
}

}  // namespace ragshot::input
