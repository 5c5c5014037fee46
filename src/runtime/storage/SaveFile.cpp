#include "runtime/storage/SaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <vector>

#include "runtime/core/Format.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/storage/JsonFile.h"

namespace ragshot::rt {

namespace {

// What is known of one path. With exists false, the entry records that no file was found, which is
// cached like any other result.
struct CachedFile {
  bool exists = false;
  bool damaged = false;
  bool pending = false;  // changed inside a batch, not yet on disk
  JsonFile::Stamp stamp;
  Json object = Json::MakeObject();
};

std::unordered_map<std::string, CachedFile>& Cache() {
  static std::unordered_map<std::string, CachedFile> cache;
  return cache;
}

// Number of Batch objects alive. They may nest, and only the end of the outermost one writes.
int g_batchDepth = 0;

// `syncDirectory` false leaves the directory flush to the caller (a batch flushes each
// directory once for all its files).
bool WriteEntry(const std::string& path, CachedFile& entry, bool syncDirectory = true) {
  JsonFile::Stamp stamp;
  std::string error;
  bool written = syncDirectory ? JsonFile::Replace(path, entry.object, &stamp, &error)
                               : JsonFile::ReplaceUnsynced(path, entry.object, &stamp, &error);
  if (!written) {
    Log::Error("Save file " + path + " could not be written (" + error + ")");
    return false;
  }
  entry.exists = true;
  entry.damaged = false;
  entry.pending = false;
  entry.stamp = stamp;
  return true;
}

// The cached contents of `path`, re-read when the file on disk is not the one cached.
const CachedFile& Current(const std::string& path) {
  auto& cache = Cache();
  auto it = cache.find(path);
  JsonFile::Stamp now;
  bool exists = JsonFile::StampOf(path, now);
  if (it != cache.end()) {
    if (it->second.pending) return it->second;  // newer than the disk until the batch ends
    // Absent before and absent now: the empty entry still holds, and nothing is read.
    if (!exists && !it->second.exists) return it->second;
    if (exists && it->second.exists && it->second.stamp == now) return it->second;
  } else {
    it = cache.emplace(path, CachedFile{}).first;
  }
  CachedFile& entry = it->second;
  // Start from a blank entry so that no old value or damaged flag outlives the file it came from.
  // If the file has been deleted, this blank entry is the result.
  entry = CachedFile{};
  if (!exists) return entry;
  JsonFile::ReadResult r = JsonFile::Read(path);
  // The file can vanish between StampOf and Read, so the read's own status decides. The stamp is
  // likewise taken from the read, not from `now`, so that it belongs to the contents being cached.
  entry.exists = r.status != JsonFile::Status::Missing;
  entry.stamp = r.stamp;
  if (r.status == JsonFile::Status::Ok) {
    entry.object = std::move(r.object);
  } else if (r.status == JsonFile::Status::Damaged) {
    entry.damaged = true;
    // Logged once per damaged version of the file: the entry stays until the file changes.
    Log::Error("Save file " + path + " is damaged (" + r.error +
               "); its values are ignored and the next save replaces it");
  }
  return entry;
}

// The pointer leads into the cached object. Use it before the next call for the same path, since
// Current may replace that object.
const Json* Find(const std::string& key, const std::string& path) {
  const CachedFile& f = Current(path);
  if (!f.exists || f.damaged) return nullptr;
  return f.object.find(key);
}

// Non-finite floats have no JSON number form; they are kept as these texts.
constexpr const char* kNaN = "NaN";
constexpr const char* kInf = "Infinity";
constexpr const char* kNegInf = "-Infinity";

Json FloatToJson(float f) {
  if (std::isnan(f)) return Json(kNaN);
  if (std::isinf(f)) return Json(f > 0 ? kInf : kNegInf);
  // The shortest decimal that reads back as this float keeps the file readable (0.1, not
  // 0.100000001490116); fall back to the exact double when double rounding would differ.
  double d = std::strtod(FormatGeneral(f).c_str(), nullptr);
  if (static_cast<float>(d) == f && std::signbit(d) == std::signbit(f)) return Json(d);
  return Json(static_cast<double>(f));
}

bool JsonToFloat(const Json& j, float& out) {
  if (j.isNumber()) {
    out = static_cast<float>(j.asDouble());
    return true;
  }
  if (j.isString()) {
    const std::string& s = j.asString();
    if (s == kNaN) {
      out = std::numeric_limits<float>::quiet_NaN();
      return true;
    }
    if (s == kInf || s == kNegInf) {
      out = s == kInf ? std::numeric_limits<float>::infinity()
                      : -std::numeric_limits<float>::infinity();
      return true;
    }
  }
  return false;
}

// Returns false on a type mismatch and leaves `out` alone, so Load falls back to its default.
// There is no conversion between types: a stored true does not load as an int.
template <class T>
bool FromJson(const Json& j, T& out) {
  if constexpr (std::is_same_v<T, int>) {
    if (!j.isInt()) return false;
    int64_t v = j.asInt();
    // Without this check a stored 3000000000 would be cut down by the cast instead of giving the
    // default.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.isBool()) return false;
    out = j.asBool();
    return true;
  } else if constexpr (std::is_same_v<T, float>) {
    return JsonToFloat(j, out);
  } else {
    if (!j.isString()) return false;
    out = j.asString();
    return true;
  }
}

template <class T>
Json ToJson(const T& v) {
  if constexpr (std::is_same_v<T, float>)
    return FloatToJson(v);
  else
    return Json(v);
}

}  // namespace

// Looks at presence only. A key holding text is reported here, yet Load<int> on it gives the
// default.
bool SaveFile::KeyExists(const std::string& key, const std::string& path) {
  return Find(key, path) != nullptr;
}

template <class T>
T SaveFile::Load(const std::string& key, const std::string& path, const T& defaultValue) {
  static_assert(kSupported<T>);
  const Json* j = Find(key, path);
  T out{};
  if (j && FromJson(*j, out)) return out;
  return defaultValue;
}

template <class T>
bool SaveFile::Save(const std::string& key, const T& value, const std::string& path) {
  static_assert(kSupported<T>);
  // `before` and `entry` below refer to the same cache slot. Current creates the slot if needed,
  // and `updated` is a separate copy, so moving it into the slot later is harmless to `before`.
  const CachedFile& before = Current(path);
  // A damaged file is replaced whole; a sound one keeps its other keys.
  Json updated = before.exists && !before.damaged ? before.object : Json::MakeObject();
  updated.set(key, ToJson(value));
  CachedFile& entry = Cache()[path];
  if (g_batchDepth > 0) {
    entry.object = std::move(updated);
    entry.pending = true;
    return true;
  }
  // Write from a copy, so that a failed write leaves the cached entry matching the file still on
  // disk.
  CachedFile written = entry;
  written.object = std::move(updated);
  if (!WriteEntry(path, written)) return false;
  entry = std::move(written);
  return true;
}

bool SaveFile::Flush() {
  bool ok = true;
  // One directory flush per directory, after all its files are renamed: the win frame
  // replaces several files of one directory, and each flush waits for the disk.
  std::vector<std::string> renamedIn;  // directories holding a renamed file
  for (auto& [path, entry] : Cache()) {
    if (!entry.pending) continue;
    if (!WriteEntry(path, entry, false)) {
      // The disk keeps the old file, and the cache follows the disk again.
      entry.pending = false;
      entry.stamp = {};
      ok = false;
      continue;
    }
    std::string dir = JsonFile::DirectoryOf(path);
    if (std::find(renamedIn.begin(), renamedIn.end(), dir) == renamedIn.end())
      renamedIn.push_back(std::move(dir));
  }
  for (const std::string& dir : renamedIn) JsonFile::SyncDirectory(dir);
  return ok;
}

SaveFile::Batch::Batch() { ++g_batchDepth; }

// With two nested batches the depth goes from 2 to 1 without a write, then from 1 to 0, which
// flushes. A destructor has no result to give, so a failed write shows only in the log.
SaveFile::Batch::~Batch() {
  if (--g_batchDepth == 0) Flush();
}

void SaveFile::ClearCache() {
  // Must come before the clear, because pending changes exist only in the cache.
  Flush();
  Cache().clear();
}

// The template bodies are in this .cpp, so other files link against these instantiations. A
// further type needs lines here, extern lines in the header, an entry in kSupported and a branch
// in FromJson.
template int SaveFile::Load<int>(const std::string&, const std::string&, const int&);
template bool SaveFile::Load<bool>(const std::string&, const std::string&, const bool&);
template float SaveFile::Load<float>(const std::string&, const std::string&, const float&);
template std::string SaveFile::Load<std::string>(const std::string&, const std::string&,
                                                 const std::string&);
template bool SaveFile::Save<int>(const std::string&, const int&, const std::string&);
template bool SaveFile::Save<bool>(const std::string&, const bool&, const std::string&);
template bool SaveFile::Save<float>(const std::string&, const float&, const std::string&);
template bool SaveFile::Save<std::string>(const std::string&, const std::string&,
                                          const std::string&);

}  // namespace ragshot::rt
