/*
 * Turns the settings and starting files of a run into the text header of a recording, and reads a
 * whole recording back into a Recording. Load walks the lines with one index: the header up to its
 * events line, then the frame lines, the final hashes and the end line. It stops at the first
 * problem and gives one message for it. The helpers above it code bytes as base64 and hashes as
 * fixed-width hex. The file functions list and hash folders by relative path, so that the state of
 * two runs can be compared.
 */
#include "app/Recording.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/BuildVersion.h"
#include "app/Fnv.h"
#include "runtime/input/InputEventText.h"

namespace ragshot::app {

namespace fs = std::filesystem;

namespace {
constexpr char kMagic[] = "ragshot recording";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters of six bits each. The casts to uint8_t matter: a plain char
// above 127 may be negative and would fill the upper bits of v.
std::string Base64(const std::string& in) {
  std::string out;
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    const uint32_t v = uint32_t(uint8_t(in[i])) << 16 | uint32_t(uint8_t(in[i + 1])) << 8 |
                       uint32_t(uint8_t(in[i + 2]));
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  // One or two bytes are left; the missing ones count as zero and = stands in their place. "Hi" is
  // 0x48 0x69, so v is 0x486900, its groups are 18, 6 and 36, and the result is SGk=.
  if (i < in.size()) {
    uint32_t v = uint32_t(uint8_t(in[i])) << 16;
    if (i + 1 < in.size()) v |= uint32_t(uint8_t(in[i + 1])) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < in.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Empty input gives empty bytes and true, which the save of an empty file needs. On false, out may
// hold the bytes decoded so far.
bool FromBase64(const std::string& in, std::string& out) {
  if (in.size() % 4 != 0) return false;
  out.clear();
  for (size_t i = 0; i < in.size(); i += 4) {
    uint32_t v = 0;
    int pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = in[i + k];
      const char* at = std::strchr(kAlphabet, c);
      // Padding is taken only in the last two places of the last group. SG=k fails at the k,
      // because pad is already 1. The shift keeps the earlier bits in their places.
      if (c == '=' && k >= 2 && i + 4 == in.size()) {
        ++pad;
        v <<= 6;
        continue;
      }
      // strchr also finds the terminator of kAlphabet, so a zero byte has to be refused by itself.
      if (!at || c == '\0' || pad > 0) return false;
      v = v << 6 | static_cast<uint32_t>(at - kAlphabet);
    }
    // v holds 24 bits here. SGk= gives 0x486900 with pad 1: 0x48 and 0x69 come out and the third
    // byte is dropped.
    out += static_cast<char>(v >> 16);
    if (pad < 2) out += static_cast<char>((v >> 8) & 255);
    if (pad < 1) out += static_cast<char>(v & 255);
  }
  return true;
}

// Zeros pad it to 16 lower-case digits, the one form ParseHex takes.
std::string Hex(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Sixteen hex digits fill 64 bits exactly, so after this check stoull cannot run out of range.
bool ParseHex(const std::string& s, uint64_t& out) {
  if (s.size() != 16 || s.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
  out = std::stoull(s, nullptr, 16);
  return true;
}

// A whole decimal number that fits, with an optional minus sign.
bool ParseInt(const std::string& s, int64_t& out) {
  // Eighteen digits stay below 2^63, so stoll cannot throw. A lone minus sign has no digits and is
  // refused; a second one is caught by the search, which starts after the first.
  const size_t digits = s.size() - (s.size() && s[0] == '-' ? 1 : 0);
  if (digits == 0 || digits > 18 ||
      s.find_first_not_of("0123456789", s.size() - digits) != std::string::npos)
    return false;
  out = std::stoll(s);
  return true;
}

// "word rest": the first word and what follows its space.
std::pair<std::string, std::string> Split(const std::string& line) {
  // Only the first space counts, so paths and printed lines keep their own spaces. A leading space
  // gives an empty word: that is how the save of an empty file reads, and its path is still found.
  const size_t space = line.find(' ');
  if (space == std::string::npos) return {line, ""};
  return {line.substr(0, space), line.substr(space + 1)};
}
}  // namespace

const char* BuildVersion() { return kRagshotBuildVersion; }

// Binary mode keeps the bytes as they are, which the hashes and saves depend on. An empty file
// counts as read.
bool ReadWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return !in.bad();
}

// The walk reports through ec instead of throwing, so a folder that cannot be opened gives an
// empty list.
std::vector<std::string> AllFiles(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), dir, ec).generic_string());
  // A directory walk has no fixed order; sorting gives the same list for the same files.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> StateFiles(const std::string& dir) {
  std::vector<std::string> out = AllFiles(dir);
  std::erase_if(out, [](const std::string& p) {
    const std::string name = fs::path(p).filename().string();
    // Only the file name is looked at, so logs in subfolders are left out too. Both log.txt and
    // log.1.txt match; in the first, one dot serves the prefix and the ending.
    const bool log = name.rfind("log.", 0) == 0 && name.size() > 4 &&
                     name.compare(name.size() - 4, 4, ".txt") == 0;
    const bool stream = name.size() > 6 && name.compare(name.size() - 6, 6, ".jsonl") == 0;
    return log || stream;
  });
  return out;
}

// The result keeps the order of paths and each path as given, so it can be matched with hashes
// taken in another folder.
std::vector<Recording::FileHash> HashFiles(const std::string& dir,
                                           const std::vector<std::string>& paths) {
  std::vector<Recording::FileHash> out;
  for (const std::string& p : paths) {
    std::string bytes;
    ReadWholeFile(dir + "/" + p, bytes);
    out.push_back({p, Fnv(bytes.data(), bytes.size())});
  }
  return out;
}

// Load knows these lines by their first word and refuses unknown ones, so a new item needs a
// branch there too. The version goes before the other settings so that another build's file is
// refused for that reason first.
std::string Recording::HeaderText() const {
  std::ostringstream s;
  s << kMagic << " " << kFormat << "\n";
  s << "version " << version << "\n";
  s << "seed " << seed << "\n";
  s << "window " << window << "\n";
  s << "screen " << screenWidth << " " << screenHeight << "\n";
  // A dash stands for an empty setting; Load turns it back into an empty string.
  s << "ads " << (ads.empty() ? "-" : ads) << "\n";
  s << "level " << (level.empty() ? "-" : level) << "\n";
  s << "autoplay " << autoplay << "\n";
  s << "monkey " << monkey << "\n";
  s << "clock " << (realClock ? "real" : "simulated") << "\n";
  s << "calendar " << calendar << "\n";
  for (const FileHash& a : assets) s << "asset " << Hex(a.hash) << " " << a.path << "\n";
  for (const Save& f : saves) s << "save " << Base64(f.bytes) << " " << f.path << "\n";
  s << "events\n";
  return s.str();
}

// On false, out may be partly filled, so it is of use only after true.
bool Recording::Load(const std::string& path, Recording& out, std::string& error) {
  std::string text;
  if (!ReadWholeFile(path, text)) {
    error = "cannot be read";
    return false;
  }
  out = Recording{};
  std::vector<std::string> lines;
  {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  // A cut inside a line leaves that line without its newline: it is not read.
  const bool cut = !text.empty() && text.back() != '\n';
  // A single cut line stays, so that the check of the first line has something to judge.
  if (cut && lines.size() > 1) lines.pop_back();
  const std::string prefix = std::string(kMagic) + " ";
  if (lines.empty() || lines[0].rfind(prefix, 0) != 0) {
    error = "is not a ragshot recording";
    return false;
  }
  const std::string format = lines[0].substr(prefix.size());
  if (format != std::to_string(kFormat)) {
    error = "is a recording in format '" + format + "'; this build reads format " +
            std::to_string(kFormat);
    return false;
  }
  size_t n = 1;
  // n is captured by reference: the message names the line being read at the time of the call,
  // counted from 1.
  const auto bad = [&](const std::string& why) {
    error = "has a bad line " + std::to_string(n + 1) + ": " + why;
    return false;
  };
  // The header.
  bool events = false;
  // ++n still runs after the events line is met, so the frame loop starts on the line below it.
  for (; n < lines.size() && !events; ++n) {
    const auto [key, value] = Split(lines[n]);
    int64_t v = 0;
    if (key == "version") {
      out.version = value;
      if (value != BuildVersion()) {
        error = "was recorded with build " + value + "; this is build " + BuildVersion() +
                ", which may play it otherwise (replay it with build " + value + ")";
        return false;
      }
    } else if (key == "seed") {
      // A 64-bit seed can have 20 digits, two more than ParseInt takes, so it is read apart.
      if (value.empty() || value.size() > 20 ||
          value.find_first_not_of("0123456789") != std::string::npos)
        return bad("the seed '" + value + "' is not a whole number");
      out.seed = std::stoull(value);
    } else if (key == "window") {
      out.window = value;
    } else if (key == "screen") {
      const auto [w, h] = Split(value);
      int64_t a = 0, b = 0;
      if (!ParseInt(w, a) || !ParseInt(h, b) || a < 1 || b < 1 || a > 65536 || b > 65536)
        return bad("the screen size '" + value + "' is not W H");
      out.screenWidth = static_cast<int>(a);
      out.screenHeight = static_cast<int>(b);
    } else if (key == "ads") {
      out.ads = value == "-" ? "" : value;
    } else if (key == "level") {
      out.level = value == "-" ? "" : value;
    } else if (key == "autoplay" || key == "monkey") {
      // The upper limit keeps the cast to int below from losing digits.
      if (!ParseInt(value, v) || v < 0 || v > 1000000000)
        return bad("'" + value + "' is not a count of " +
                   (key == "autoplay" ? "levels" : "frames"));
      (key == "autoplay" ? out.autoplay : out.monkey) = static_cast<int>(v);
    } else if (key == "clock") {
      if (value != "real" && value != "simulated") return bad("the clock is real or simulated");
      out.realClock = value == "real";
    } else if (key == "calendar") {
      if (!ParseInt(value, out.calendar)) return bad("the calendar start is not a number");
    } else if (key == "asset" || key == "save") {
      const auto [data, file] = Split(value);
      if (file.empty()) return bad("a " + key + " line names no file");
      if (key == "asset") {
        uint64_t h = 0;
        if (!ParseHex(data, h)) return bad("the hash of " + file + " is not 16 hex digits");
        out.assets.push_back({file, h});
      } else {
        std::string bytes;
        if (!FromBase64(data, bytes)) return bad("the saved " + file + " is damaged");
        out.saves.push_back({file, bytes});
      }
    } else if (key == "events") {
      events = true;
    } else {
      return bad("unknown item '" + key + "'");
    }
  }
  if (out.version.empty()) return bad("the recording names no build version");
  const auto truncated = [&] {
    error = "is truncated: it stops at line " + std::to_string(lines.size()) +
            ", before its end line (the run it holds did not finish writing)";
    return false;
  };
  // A cut file is refused here, before its frame lines are parsed.
  if (!events || cut) return truncated();
  // The frames.
  int64_t last = 0;
  bool ended = false;
  for (; n < lines.size(); ++n) {
    if (ended) return bad("lines after the end line");
    const auto [word, rest] = Split(lines[n]);
    // Final and end lines carry no frame number, so they are sorted out before the first word is
    // read as one.
    if (word == "final") {
      const auto [hash, file] = Split(rest);
      uint64_t h = 0;
      if (!ParseHex(hash, h) || file.empty()) return bad("a final line is HASH FILE");
      out.finals.push_back({file, h});
      continue;
    }
    if (word == "end") {
      const auto [frames, code] = Split(rest);
      int64_t c = 0;
      if (!ParseInt(frames, out.frames) || !ParseInt(code, c) || out.frames < last)
        return bad("the end line is FRAMES EXIT_CODE");
      // With 300 frames there must be exactly 300 hashes and, on the real clock, at least 300
      // readings.
      if (static_cast<int64_t>(out.hashes.size()) != out.frames ||
          (out.realClock && static_cast<int64_t>(out.clock.size()) < out.frames))
        return bad("the end line counts " + frames + " frames, the recording holds " +
                   std::to_string(out.hashes.size()));
      out.exitCode = static_cast<int>(c);
      ended = true;
      continue;
    }
    int64_t frame = 0;
    if (!ParseInt(word, frame) || frame < 1) return bad("'" + word + "' is not a frame");
    // Several lines may share a frame; only a step back is refused.
    if (frame < last) return bad("frame " + word + " comes after frame " + std::to_string(last));
    last = frame;
    const auto [kind, data] = Split(rest);
    if (kind == "time") {
      int64_t t = 0;
      // The place in clock is all that tells a reading's frame, so no gap is allowed: with two
      // stored, only frame 3 is taken.
      if (static_cast<int64_t>(out.clock.size()) + 1 != frame || !ParseInt(data, t))
        return bad("the time of frame " + word + " is out of order or not a number");
      out.clock.push_back(t);
    } else if (kind == "hash") {
      uint64_t h = 0;
      if (static_cast<int64_t>(out.hashes.size()) + 1 != frame || !ParseHex(data, h))
        return bad("the hash of frame " + word + " is out of order or not 16 hex digits");
      out.hashes.push_back(h);
    } else if (kind == "print") {
      out.printed.push_back({frame, data});
    } else {
      // The whole rest is parsed, since its first word is part of the event.
      rt::InputEvent e;
      if (!rt::ParseInputEvent(rest, e)) return bad("'" + rest + "' is not an input event");
      out.events.push_back({frame, e});
    }
  }
  // A file can also stop exactly between two lines; then only the missing end line shows it.
  if (!ended) return truncated();
  return true;
}

}  // namespace ragshot::app
