// Command-line parsing on CLI11.
#include <CLI/CLI.hpp>

#include <iostream>

#include "runtime/app/CommandLine.h"

namespace ragshot::rt {

struct CommandLine::Impl {
  CLI::App app;
  explicit Impl(const std::string& d) : app(d) {}
};

CommandLine::CommandLine(const std::string& description)
    : impl_(std::make_unique<Impl>(description)) {}
// Defined here, where Impl is complete, as unique_ptr needs for deletion.
CommandLine::~CommandLine() = default;

// CLI11 keeps a reference to the target and writes it during Parse, so the pointee must live until
// then.
void CommandLine::AddFlag(const std::string& names, bool* target, const std::string& help) {
  impl_->app.add_flag(names, *target, help);
}
void CommandLine::AddOption(const std::string& names, std::string* target,
                            const std::string& help) {
  impl_->app.add_option(names, *target, help);
}
void CommandLine::AddOption(const std::string& names, int* target, const std::string& help) {
  impl_->app.add_option(names, *target, help);
}
void CommandLine::AddOption(const std::string& names, uint64_t* target, const std::string& help) {
  impl_->app.add_option(names, *target, help);
}

bool CommandLine::Given(const std::string& name) const {
  try {
    // An unregistered name makes get_option throw, which counts as not given; the counts are
    // filled by Parse.
    return impl_->app.get_option(name)->count() > 0;
  } catch (const CLI::Error&) {
    return false;
  }
}

int CommandLine::Parse(int argc, char** argv) {
  try {
    impl_->app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Help is itself a ParseError in CLI11, so it has to be caught first to return 0 instead of 2.
    std::cout << impl_->app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "ragshot: " << e.what() << " (see --help)\n";
    return 2;
  }
  // Neither help nor an error: the registered targets are filled.
  return -1;
}

}  // namespace ragshot::rt
