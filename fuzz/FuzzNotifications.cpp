// notifications.json as a damaged disk or an editor leaves it.
#include <cstdint>

#include "FuzzSupport.h"
#include "runtime/services/LocalNotifications.h"

using namespace ragshot;
using LN = rt::services::LocalNotifications;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::FuzzDirs::Get().Write(LN::filePath(), bytes, size);
  LN::ResetForTests();
  (void)LN::channels();
  for (const LN::Scheduled& s : LN::scheduled()) (void)LN::CheckScheduledNotificationStatus(s.id);
  LN::ResetForTests();
  return 0;
}
