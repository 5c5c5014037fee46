/*
 * Keeps integer preferences in memory, one store per file path, and writes a store to disk only on
 * Save(). Each call goes through Current(), which works out the path afresh and loads that file
 * the first time the path is seen. Changes mark the store dirty, and Save() clears the mark once
 * the file is replaced. The stores live in one static map without a lock, so calls must not
 * overlap across threads.
 */
#include "runtime/storage/PlayerPrefs.h"

#include <limits>
#include <unordered_map>

#include "runtime/core/Application.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/storage/JsonFile.h"

namespace ragshot::rt {

namespace {

struct Store {
  Json values = Json::MakeObject();
  bool dirty = false;
};

std::unordered_map<std::string, Store>& Stores() {
  static std::unordered_map<std::string, Store> stores;
  return stores;
}

// A missing file leaves the store empty and clean, so Save() creates no file until something
// changes. Later edits to the file on disk go unseen until Reset().
Store& Current() {
  std::string path = PlayerPrefs::filePath();
  auto& stores = Stores();
  auto it = stores.find(path);
  if (it != stores.end()) return it->second;
  Store& s = stores[path];
  JsonFile::ReadResult r = JsonFile::Read(path);
  if (r.status == JsonFile::Status::Ok) {
    s.values = std::move(r.object);
  } else if (r.status == JsonFile::Status::Damaged) {
    Log::Error("Player preferences " + path + " are damaged (" + r.error +
               "); starting from empty preferences");
    s.dirty = true;  // the next Save() replaces it whole
  }
  return s;
}

// Treats a non-integer or a number outside int's range as absent: 3000000000 gives nullptr instead
// of being cut down by the cast in GetInt. The pointer leads into the store, so use it before the
// next change.
const Json* FindInt(const std::string& key) {
  const Json* j = Current().values.find(key);
  if (!j || !j->isInt()) return nullptr;
  int64_t v = j->asInt();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return nullptr;
  return j;
}

}  // namespace

std::string PlayerPrefs::filePath() { return Application::persistentDataPath() + "/prefs.json"; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const Json* j = FindInt(key);
  return j ? static_cast<int>(j->asInt()) : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Store& s = Current();
  const Json* j = s.values.find(key);
  // Setting the value already held keeps the store clean and spares the next Save() a write.
  if (j && j->isInt() && j->asInt() == value) return;
  s.values.set(key, Json(value));
  s.dirty = true;
}

bool PlayerPrefs::HasKey(const std::string& key) { return FindInt(key) != nullptr; }

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& s = Current();
  if (s.values.erase(key)) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
  Store& s = Current();
  s.values = Json::MakeObject();
  s.dirty = true;
}

bool PlayerPrefs::Save() {
  Store& s = Current();
  if (!s.dirty) return true;
  std::string path = filePath();
  std::string error;
  // On failure dirty stays set, so a later Save() tries again.
  if (!JsonFile::Replace(path, s.values, nullptr, &error)) {
    Log::Error("Player preferences " + path + " could not be written (" + error + ")");
    return false;
  }
  s.dirty = false;
  return true;
}

void PlayerPrefs::Reset() { Stores().clear(); }

}  // namespace ragshot::rt
