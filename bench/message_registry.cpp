// Loading the receiver message registry from a generated data file of 50 families of 100
// messages each, as the first message dialog of a process does (once per process).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tessanlib/logging/MessageRegistry.h"

namespace {

constexpr int kFamilies = 50;
constexpr int kMessages = 100;

// Writes the registry file at a fixed path under the temp directory, truncating one left by an
// earlier run. The stream is flushed and closed when it goes out of scope at the return, so the
// file is complete before the caller uses the folder.
std::string GeneratedFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ferrox-bench-message-registry";
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / "ReceiverMessageRegistry.xml");
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ReceiverMessageRegistry>\n";
  for (int f = 0; f < kFamilies; ++f) {
    out << "  <family" << f << " XLATE_Description=\"Family " << f << "\" Option=\"\" Schedule=\"{1,0,0,0}\">\n";
    for (int m = 0; m < kMessages; ++m) {
      // Messages 0, 3, 6 up to 99 carry their own Schedule, 34 of the 100 in each family; the rest
      // omit the attribute.
      out << "    <Message Notation=\"M" << m << "\" XLATE_Description=\"Message " << m << " of family " << f << "\""
          << (m % 3 == 0 ? " Schedule=\"{0.5,0,0,0x10}\"" : "") << "/>\n";
    }
    out << "  </family" << f << ">\n";
  }
  out << "</ReceiverMessageRegistry>\n";
  return folder.string();
}

// The file is generated before the loop, so writing it is not timed.
void LoadRegistry(benchmark::State& state) {
  ::setenv("FERROX_DATA_DIR", GeneratedFolder().c_str(), 1);
  std::size_t messages = 0;
  for (auto _ : state) {
    const CMessageRegistry registry;
    // Restarted each iteration so the counter holds one load's total, 50 * 100 = 5000 when every
    // generated message is read.
    messages = 0;
    for (const auto& [key, category] : registry.GetRawData()) messages += category.messages.size();
    benchmark::DoNotOptimize(messages);
  }
  state.counters["messages"] = double(messages);
}
BENCHMARK(LoadRegistry)->Unit(benchmark::kMillisecond);

}  // namespace
