// The radio configuration files: MCF write and read of 64 and of 1,000 channels (through a
// temporary file), and the DCF image built and parsed with 64 channels.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "sendrel/radiofiles/McfFile.h"
#include "tessanlib/modems/frequency/DcfImage.h"

namespace {

using sendrel::MCF_CHANNEL;
using tessanlib::frequency::DCF_CHANNEL;

std::vector<MCF_CHANNEL> Plan(std::size_t n) {
  std::vector<MCF_CHANNEL> plan;
  for (std::size_t i = 0; i < n; ++i) {
    const auto f = static_cast<std::uint32_t>(410000000 + i * 12500);
    plan.push_back({static_cast<std::int16_t>(i), f, static_cast<std::uint32_t>(f + (i % 2) * 10000000), 12500, 1000});
  }
  return plan;
}

class TempFile {
 public:
  TempFile() {
    std::string t = (std::filesystem::temp_directory_path() / "ferrox-bench-XXXXXX").string();
    if (::mkdtemp(t.data())) m_dir = t;
  }
  ~TempFile() {
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  pellard::ustring path() const { return pellard::ustring::fromUtf8(m_dir + "/plan.mcf"); }

 private:
  std::string m_dir;
};

void BM_McfWrite(benchmark::State& state) {
  const auto plan = Plan(static_cast<std::size_t>(state.range(0)));
  TempFile file;
  for (auto _ : state) sendrel::WriteMCFFile(file.path(), L"AB1CD", plan);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_McfWrite)->Arg(64)->Arg(1000);

void BM_McfRead(benchmark::State& state) {
  const auto plan = Plan(static_cast<std::size_t>(state.range(0)));
  TempFile file;
  sendrel::WriteMCFFile(file.path(), L"AB1CD", plan);
  pellard::ustring callsign;
  std::vector<MCF_CHANNEL> read;
  for (auto _ : state) {
    if (!sendrel::ReadMCFFile(file.path(), callsign, read)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(read.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_McfRead)->Arg(64)->Arg(1000);

const std::vector<DCF_CHANNEL> kDcf64 = [] {
  std::vector<DCF_CHANNEL> v;
  for (std::uint32_t i = 0; i < 64; ++i) v.push_back({410000000 + i * 25000, 0, static_cast<std::int8_t>(i % 3), 30});
  return v;
}();

void BM_DcfBuild(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tessanlib::frequency::BuildDcfImage(L"AB1CD", kDcf64));
}
BENCHMARK(BM_DcfBuild);

void BM_DcfParse(benchmark::State& state) {
  const auto image = tessanlib::frequency::BuildDcfImage(L"AB1CD", kDcf64);
  tessanlib::frequency::DcfContent content;
  for (auto _ : state) {
    if (tessanlib::frequency::ParseDcfImage(image, content) != tessanlib::frequency::ImageCheck::Ok) {
      state.SkipWithError("parse failed");
    }
    benchmark::DoNotOptimize(content.channels.data());
  }
}
BENCHMARK(BM_DcfParse);

}  // namespace
