/*
 * Writes a recording line by line in the form Recording::Load reads. Open comes first, then
 * Header, then the lines of each frame in rising order, and Finish adds the final hashes and the
 * end line and closes the file. Without an open file the line writers do nothing.
 */
#include "app/RecordingWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/input/InputEventText.h"

namespace ragshot::app {

RecordingWriter::~RecordingWriter() {
  if (file_) std::fclose(file_);
}

bool RecordingWriter::Open(const std::string& path, std::string& error) {
  path_ = path;
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) error = path + ": " + std::strerror(errno);
  return file_ != nullptr;
}

void RecordingWriter::Header(const Recording& header) {
  if (file_) std::fputs(header.HeaderText().c_str(), file_);
}

void RecordingWriter::Event(int64_t frame, const rt::InputEvent& event) {
  if (file_)
    std::fprintf(file_, "%lld %s\n", static_cast<long long>(frame),
                 rt::FormatInputEvent(event).c_str());
}

// Load wants these readings for frames 1, 2, 3 and on, without a gap.
void RecordingWriter::Time(int64_t frame, int64_t micros) {
  if (file_)
    std::fprintf(file_, "%lld time %lld\n", static_cast<long long>(frame),
                 static_cast<long long>(micros));
}

void RecordingWriter::Print(int64_t frame, const std::string& line) {
  if (!file_) return;
  std::string one = line;
  // An item is one line, so a newline inside the text would start a bad one.
  std::replace(one.begin(), one.end(), '\n', ' ');
  std::fprintf(file_, "%lld print %s\n", static_cast<long long>(frame), one.c_str());
}

void RecordingWriter::Hash(int64_t frame, uint64_t hash) {
  if (!file_) return;
  std::fprintf(file_, "%lld hash %016llx\n", static_cast<long long>(frame),
               static_cast<unsigned long long>(hash));
  // Flushes at frames 60, 120 and so on.
  if (frame % 60 == 0) std::fflush(file_);
}

bool RecordingWriter::Finish(const std::string& dataDir, int64_t frames, int exitCode,
                             std::string& error) {
  if (!file_) return false;
  for (const Recording::FileHash& f : HashFiles(dataDir, StateFiles(dataDir)))
    std::fprintf(file_, "final %016llx %s\n", static_cast<unsigned long long>(f.hash),
                 f.path.c_str());
  std::fprintf(file_, "end %lld %d\n", static_cast<long long>(frames), exitCode);
  // The error mark stays set from earlier failed writes, and it has to be read before fclose.
  // Closing writes out what is still buffered, so its result counts as well.
  const bool ok = !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!ok || !closed) error = path_ + ": the recording could not be written whole";
  return ok && closed;
}

}  // namespace ragshot::app
