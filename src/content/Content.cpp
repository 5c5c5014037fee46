#include "content/Content.h"

namespace ragshot::content {

void RegisterAll() {}

}  // namespace ragshot::content
