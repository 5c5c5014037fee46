/*
 * Emits the single instantiation of each field type that the header declares extern.
 */
#include "game/data/FieldKey.h"

namespace ragshot::data {
template class FieldKey<int>;
template class FieldKey<bool>;
template class FieldKey<float>;
template class FieldKey<std::string>;
}  // namespace ragshot::data
