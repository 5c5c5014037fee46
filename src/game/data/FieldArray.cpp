/*
 * Compiles FieldArray's int, bool and float versions once, here; the header's extern declarations
 * rely on these.
 */
#include "game/data/FieldArray.h"

namespace ragshot::data {
template class FieldArray<int>;
template class FieldArray<bool>;
template class FieldArray<float>;
}  // namespace ragshot::data
