#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/Recording.h"

namespace ragshot::app {

// Writes the recording of this run as it goes (--record): the header before the first frame,
// then each frame's clock reading, input events, printed lines and body hash; at the end the
// saves and the end line. Lines reach the file every second of frames, so a run that dies keeps
// what came before (without its end line, a replay refuses it as truncated).
class RecordingWriter {
 public:
  RecordingWriter() = default;
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;
  ~RecordingWriter();

  // False with `error` when the file cannot be written.
  bool Open(const std::string& path, std::string& error);
  void Header(const Recording& header);
  void Event(int64_t frame, const rt::InputEvent& event);
  void Time(int64_t frame, int64_t micros);
  void Print(int64_t frame, const std::string& line);
  void Hash(int64_t frame, uint64_t hash);
  // The state files of `dataDir` as they are now, and the end line. False with `error` when
  // the file could not be written whole.
  bool Finish(const std::string& dataDir, int64_t frames, int exitCode, std::string& error);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace ragshot::app
