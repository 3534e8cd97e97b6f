// The program's command line against any arguments: the options it knows are taken out and what
// is left keeps its order, an option it does not know or a value it cannot use refuses the line
// and leaves the options as they were, and a line it takes holds no "--" option any more.
//
// Input: the arguments, separated by NUL bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ferrox/CommandLine.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Whether left is what remains of all in order.
bool Subsequence(const std::vector<std::string>& all, char** left, int count) {
  std::size_t at = 0;
  for (int i = 1; i < count; ++i) {
    while (at < all.size() && all[at] != left[i]) ++at;
    if (at == all.size()) return false;
    ++at;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments{"ferrox"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  if (!current.empty()) arguments.push_back(current);
  if (arguments.size() > 64) return 0;

  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(arguments.size());
  const std::vector<std::string> given(arguments.begin() + 1, arguments.end());

  (void)CCommandLine::AsksForHelp(argc, argv.data());
  CCommandLine line;
  std::string error;
  const bool taken = line.Parse(argc, argv.data(), error);
  Check(argc >= 1 && argc <= static_cast<int>(arguments.size()) && argv[argc] == nullptr);
  Check(std::strcmp(argv[0], "ferrox") == 0);
  Check(Subsequence(given, argv.data(), argc));
  if (!taken) {
    Check(!error.empty() && !line.fullScreen && !line.connect && line.screenshot.empty());
    return 0;
  }
  Check(error.empty());
  for (int i = 1; i < argc; ++i) Check(std::strncmp(argv[i], "--", 2) != 0);
  if (line.connect) Check(line.connect->address != nullptr);
  return 0;
}
