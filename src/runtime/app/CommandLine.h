#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ragshot::rt {

// Command-line options bound to variables.
class CommandLine {
 public:
  explicit CommandLine(const std::string& description);
  ~CommandLine();
  void AddFlag(const std::string& names, bool* target, const std::string& help);
  void AddOption(const std::string& names, std::string* target, const std::string& help);
  void AddOption(const std::string& names, int* target, const std::string& help);
  void AddOption(const std::string& names, uint64_t* target, const std::string& help);
  // True when the option was given on the command line.
  bool Given(const std::string& name) const;
  // -1 to go on; otherwise the exit code (help was printed, or a one-line error).
  int Parse(int argc, char** argv);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ragshot::rt
