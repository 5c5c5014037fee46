#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Json.h"

namespace ragshot::rt {

// Whole-file reads and crash-safe whole-file writes of one JSON object, shared by the save
// files and the player preferences.
class JsonFile {
 public:
  // Identity of a file's current contents on disk. A replaced or rewritten file gets a new one
  // (inode, size or modification time), which is how caches notice changes made by others.
  struct Stamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t mtimeSec = 0;
    int64_t mtimeNsec = 0;
    bool operator==(const Stamp&) const = default;
  };

  enum class Status { Missing, Ok, Damaged };

  // No save of this game comes near this; a bigger file is refused as damaged.
  static constexpr int64_t kMaxFileSize = 4 * 1024 * 1024;

  struct ReadResult {
    Status status = Status::Missing;
    Json object;        // an object when status is Ok
    Stamp stamp;        // valid unless status is Missing
    std::string error;  // why a damaged file was refused
  };

  // False when nothing is at `path`.
  static bool StampOf(const std::string& path, Stamp& stamp);
  // Reads and parses `path`. Empty, unreadable, truncated, oversized or non-object files and
  // anything that is not a regular file are Damaged.
  static ReadResult Read(const std::string& path);
  // Writes `object` to a temporary file beside `path` (a name of its own per write, so two
  // processes never share one), flushes it to disk, renames it over `path` and flushes the
  // directory: readers, a kill or a power cut see either the old file or the new one, never
  // half of one. Creates the directory. On failure the old file is untouched, `error` says
  // why and false is returned.
  static bool Replace(const std::string& path, const Json& object, Stamp* stamp,
                      std::string* error);

  // Replace without the directory flush: the new file is complete on disk but the rename may
  // not be until SyncDirectory(DirectoryOf(path)). Several writes to one directory then share
  // one flush.
  static bool ReplaceUnsynced(const std::string& path, const Json& object, Stamp* stamp,
                              std::string* error);
  // The directory holding `path` ("" for a bare file name, the working directory).
  static std::string DirectoryOf(const std::string& path);
  // Flushes `dir`, making the renames done in it durable.
  static void SyncDirectory(const std::string& dir);
};

}  // namespace ragshot::rt
