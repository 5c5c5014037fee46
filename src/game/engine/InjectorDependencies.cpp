/*
 * Keeps an ordered list of handles to dependencies and calls Inject() on those still alive. The
 * add methods store null and repeated entries as they come, so an index follows insertion order;
 * whether an object still exists is asked only when its entry is used.
 */
#include "game/engine/InjectorDependencies.h"

namespace ragshot::engine::DI {

InjectorDependencies::InjectorDependencies(const std::vector<IDependency*>* dependencies) {
  AddDependencies(dependencies);
}

void InjectorDependencies::AddDependency(IDependency* dependency) {
  m_Dependencies.emplace_back(dependency);
}

void InjectorDependencies::AddDependencies(const std::vector<IDependency*>* dependencies) {
  // A null list throws before anything is added; an empty one adds nothing.
  if (!dependencies) throw rt::ArgumentNullException(kNullMessage);
  for (IDependency* d : *dependencies) m_Dependencies.emplace_back(d);
}

IDependency* InjectorDependencies::operator[](int index) const {
  if (index < 0 || index >= Count())
    throw rt::ArgumentOutOfRangeException(
        "Index was out of range. Must be non-negative and less than the size of the "
        "collection. (Parameter 'index')");
  return m_Dependencies[static_cast<size_t>(index)].get();
}

// The size is read again at each step, so entries added by an Inject() are injected in the same
// pass.
void InjectorDependencies::InjectAll() {
  // By index: an Inject() may add to this list.
  for (size_t i = 0; i < m_Dependencies.size(); ++i)
    if (IDependency* d = m_Dependencies[i].get()) d->Inject();
}

}  // namespace ragshot::engine::DI
