// The simulator programs' command lines: one row per option (its name, whether it takes a value,
// what it does), numbers read locale-free, and bad input as one line naming what is allowed.
//
// Thread safety: pure functions.
#pragma once

#include <charconv>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace ferrox::sim {

// Bad input: the program prints the message and ends with exit code 2.
struct BadValue {
  std::string message;
};

template <class T>
T Number(std::string_view option, std::string_view text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
    throw BadValue{std::string(option) + ": not a number: " + std::string(text)};
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) throw BadValue{std::string(option) + ": not a number: " + std::string(text)};
  }
  return value;
}

template <class Options>
struct ProgramOption {
  std::string_view name;
  bool takesValue;
  void (*apply)(Options&, std::string_view option, std::string_view value);
};

// Applies the arguments in order; an argument that is no option goes to positional (none: it is
// an unknown argument). False when "--help" or "-h" asks for the usage; raises BadValue.
template <class Options>
bool ParseProgramOptions(int argc, char** argv, std::span<const ProgramOption<Options>> rows, Options& options,
                         const std::function<void(std::string_view)>& positional = {}) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return false;
    const ProgramOption<Options>* row = nullptr;
    for (const ProgramOption<Options>& candidate : rows) {
      if (candidate.name == arg) row = &candidate;
    }
    if (!row && positional && !arg.starts_with("-")) {
      positional(arg);
      continue;
    }
    if (!row) throw BadValue{"unknown argument " + std::string(arg) + " (--help lists the options)"};
    if (row->takesValue && i + 1 >= argc) throw BadValue{std::string(arg) + ": a value is missing"};
    row->apply(options, arg, row->takesValue ? std::string_view(argv[++i]) : std::string_view());
  }
  return true;
}

}  // namespace ferrox::sim
