/*
 * Supplies the directory and type-name parts of a save path, which the header's templates join
 * with an id and ".json".
 */
#include "game/data/ObjectSaver.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "runtime/core/Application.h"

namespace ragshot::data {

std::string ObjectSaver::GetSavingPathDirectory() {
  std::string dir = rt::Application::persistentDataPath() + "/data/";
  rt::Application::EnsureDirectory(dir);
  return dir;
}

std::string ObjectSaver::TypeFullName(const std::type_info& type) {
  int status = 0;
  // The demangled buffer comes from malloc, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    // "a::B" becomes "a.B": the extra increment skips the second colon, while a lone colon is
    // kept.
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out.push_back('.');
      ++i;
    } else {
      out.push_back(name[i]);
    }
  }
  return out;
}

}  // namespace ragshot::data
