// Scenario files of any bytes: a file is either taken or refused with a reason, and a refused
// file leaves the scenario it was read over as it was.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "simulator/lib/scenario/scenario.h"

namespace {

const std::string& File() {
  static const std::string file = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ferrox-fuzz-scenario-XXXXXX").string();
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) __builtin_trap();
    ::close(fd);
    return tmpl;
  }();
  return file;
}

// Every figure of the scenario, for a comparison.
std::string Describe(const ferrox::sim::Scenario& s) {
  std::ostringstream out;
  out.precision(17);
  out << s.latitudeDeg << ' ' << s.longitudeDeg << ' ' << s.heightM << ' ' << s.startUtcMs.value_or(-1) << ' '
      << s.rate << ' ' << s.seed << ' ' << s.bareErrors << '|';
  for (const auto& c : s.constellations) out << c << ',';
  out << '|';
  for (const auto& step : s.solution) out << step.atSeconds << ' ' << step.solution << ',';
  out << '|';
  for (const auto& f : s.faults) out << f << ',';
  out << '|';
  for (const auto& f : s.files) out << f.name << ' ' << f.seconds << ',';
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream f(File(), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ferrox::sim::Scenario scenario;
  const std::string before = Describe(scenario);
  std::string error;
  if (!ferrox::sim::LoadScenario(File(), scenario, error)) {
    if (error.empty() || Describe(scenario) != before) __builtin_trap();
  }
  return 0;
}
