// The radio configuration files: MCF write and read of 64 and of 1,000 channels (through a
// temporary file), the DCF image built and parsed with 64 channels, the light radio's channel
// file of 255 channels and band file of six bands encoded to text and decoded, and the channel
// editor filling its list with 255 rows.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <qwl/filedlg.h>
#include <qwl/resources.h>
#include <qwl/services.h>

#include <pellard/file.h>

#include <optional>

#include "offscreen_app.h"
#include "sendrel/radiofiles/McfFile.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/modems/frequency/ClfImage.h"
#include "tessanlib/modems/frequency/DcfImage.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"
#include "tessanlib/modems/frequency/Vimbra_CreateDCLFDlg.h"

namespace {

using sendrel::MCF_CHANNEL;
using tessanlib::frequency::DCF_CHANNEL;

// Builds n channels 12.5 kHz apart from 410 MHz, with the second frequency of every odd index
// raised by 10 MHz, so the plan mixes equal and split pairs. For i = 1 the entry is 410012500 and
// 420012500; for i = 2 both are 410025000. The index is narrowed to 16 signed bits, which holds
// the 1,000 channels used here.
std::vector<MCF_CHANNEL> Plan(std::size_t n) {
  std::vector<MCF_CHANNEL> plan;
  for (std::size_t i = 0; i < n; ++i) {
    const auto f = static_cast<std::uint32_t>(410000000 + i * 12500);
    plan.push_back({static_cast<std::int16_t>(i), f, static_cast<std::uint32_t>(f + (i % 2) * 10000000), 12500, 1000});
  }
  return plan;
}

// Owns a new directory for the length of one benchmark and names a file inside it. Whatever a
// benchmark writes into that directory goes away with the object, so it has to outlive every use
// of path().
class TempFile {
 public:
  TempFile() {
    // mkdtemp overwrites the six trailing X's in place, which is why the template is kept in a
    // mutable string; m_dir is set only when the directory was made.
    std::string t = (std::filesystem::temp_directory_path() / "ferrox-bench-XXXXXX").string();
    if (::mkdtemp(t.data())) m_dir = t;
  }
  ~TempFile() {
    // The error_code overload reports a failed removal through ec, so no filesystem_error leaves
    // the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  pellard::ustring path() const { return pellard::ustring::fromUtf8(m_dir + "/plan.mcf"); }

 private:
  std::string m_dir;
};

// The plan and the directory are made before the loop, so only the write is timed. Each iteration
// writes to the same path.
void BM_McfWrite(benchmark::State& state) {
  const auto plan = Plan(static_cast<std::size_t>(state.range(0)));
  TempFile file;
  for (auto _ : state) sendrel::WriteMCFFile(file.path(), L"AB1CD", plan);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_McfWrite)->Arg(64)->Arg(1000);

// The file is written once, outside the timed loop, and then read again in each iteration.
// Callsign and channel vector are declared outside too, so their construction is not measured.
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

// Filled once during static initialisation and shared by the build and parse benchmarks, so both
// work on the same 64 channels. The third field cycles through 0, 1 and 2: i = 62 gives 411550000
// with 2, i = 63 gives 411575000 with 0.
const std::vector<DCF_CHANNEL> kDcf64 = [] {
  std::vector<DCF_CHANNEL> v;
  for (std::uint32_t i = 0; i < 64; ++i) v.push_back({410000000 + i * 25000, 0, static_cast<std::int8_t>(i % 3), 30});
  return v;
}();

void BM_DcfBuild(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tessanlib::frequency::BuildDcfImage(L"AB1CD", kDcf64));
}
BENCHMARK(BM_DcfBuild);

// Parses an image that BuildDcfImage made from kDcf64, so a disagreement between builder and
// parser shows up as a benchmark error, not as a misleading time.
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

// --- the light radio's files -------------------------------------------------------------------

namespace {

using tessanlib::frequency::CLF_CHANNEL;

// The one source of content for encoding, decoding and the editor, so their times refer to the
// same 255 channels. Steps are 25 kHz and the third field runs 0 to 4: the last entry, i = 254, is
// 416350000 with 4.
tessanlib::frequency::DclfContent Dclf255() {
  tessanlib::frequency::DclfContent content{1, L"", L"AB1CD", {}};
  for (std::uint32_t i = 0; i < 255; ++i) {
    content.channels.push_back({410000000 + i * 25000, 0x8000, static_cast<std::uint8_t>(i % 5), 30});
  }
  return content;
}

// Six bands of 9 MHz that start 10 MHz apart, so neighbours never touch: 400 to 409 MHz, 410 to
// 419 MHz, and so on up to 450 to 459 MHz. The single channel at 435 MHz falls inside the fourth
// band.
tessanlib::frequency::RclfContent Rclf6() {
  tessanlib::frequency::RclfContent content{1, L"SN1", {435000000, 0x8000, 0, 30}, {}};
  for (std::uint32_t i = 0; i < 6; ++i) content.bands.push_back({400000000 + i * 10000000, 409000000 + i * 10000000, 0x1F, {}, 30});
  return content;
}

// Calls build() inside the timed loop, so a result covers both making the image and turning it
// into text. The callers prepare the content beforehand and capture it by reference.
template <class Build>
void EncodeText(benchmark::State& state, Build build) {
  for (auto _ : state) benchmark::DoNotOptimize(tessanlib::frequency::ClfText(build()));
}

void BM_DclfEncode255(benchmark::State& state) {
  const auto content = Dclf255();
  EncodeText(state, [&] { return tessanlib::frequency::BuildDclfImage(content); });
}
BENCHMARK(BM_DclfEncode255);

// Decodes the text that the encoding path produces. It is copied once into a byte vector, the form
// the parser is given, before timing starts.
void BM_DclfDecode255(benchmark::State& state) {
  const std::string text = tessanlib::frequency::ClfText(tessanlib::frequency::BuildDclfImage(Dclf255()));
  const std::vector<std::uint8_t> file(text.begin(), text.end());
  tessanlib::frequency::DclfContent content;
  for (auto _ : state) {
    if (tessanlib::frequency::ParseDclfFile(file, content) != tessanlib::frequency::ImageCheck::Ok) {
      state.SkipWithError("parse failed");
    }
  }
}
BENCHMARK(BM_DclfDecode255);

void BM_RclfEncode6(benchmark::State& state) {
  const auto content = Rclf6();
  EncodeText(state, [&] { return tessanlib::frequency::BuildRclfImage(content); });
}
BENCHMARK(BM_RclfEncode6);

// The band file's counterpart of the channel decode: one encoded text, parsed over and over into
// the same content object.
void BM_RclfDecode6(benchmark::State& state) {
  const std::string text = tessanlib::frequency::ClfText(tessanlib::frequency::BuildRclfImage(Rclf6()));
  const std::vector<std::uint8_t> file(text.begin(), text.end());
  tessanlib::frequency::RclfContent content;
  for (auto _ : state) {
    if (tessanlib::frequency::ParseRclfFile(file, content) != tessanlib::frequency::ImageCheck::Ok) {
      state.SkipWithError("parse failed");
    }
  }
}
BENCHMARK(BM_RclfDecode6);

// The file choice of the editor's Load: always the benchmark's file.
class FixedChoice final : public qwl::FileDialogService {
 public:
  explicit FixedChoice(pellard::ustring path) : m_path(std::move(path)) {}
  // The request is ignored and the optional is always filled, so the editor's Load goes on as if a
  // file had been picked.
  std::optional<pellard::ustring> Run(const qwl::FileDialogRequest&) override { return m_path; }

 private:
  pellard::ustring m_path;
};

// The DCLF editor, made modeless on the screen, loading a 255-channel file: its list refilled
// with 255 rows (texts and icons) each time.
void BM_DclfEditorFill255(benchmark::State& state) {
  // The application is set up before any window is created.
  bench::OffscreenApp();
  TempFile dir;
  // The name ends in "plan.mcf.dclf" and lies in the temporary directory, so it is removed
  // together with it.
  const pellard::ustring path = dir.path() + L".dclf";
  const std::string text = tessanlib::frequency::ClfText(tessanlib::frequency::BuildDclfImage(Dclf255()));
  {
    pellard::CFile::WriteReplacing(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  // Declared before the dialog, so the replacement service is still in place while the dialog
  // exists.
  qwl::ScopedService<qwl::FileDialogService> choice(std::make_shared<FixedChoice>(path));
  QWL_MANAGE_STATE(g_TessanLibApp.GetModuleState());
  CVimbra_CreateDCLFDlg dialog(nullptr);
  dialog.Create(tessanlib::frequency::IDD_DCLF);
  for (auto _ : state) {
    // SendMessage returns only after the command has been handled, so an iteration spans the whole
    // Load, reading and parsing the file included, and not just the filling of the list. The word
    // pair is that of a real button click: control id low, BN_CLICKED high.
    dialog.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(tessanlib::frequency::IDC_LOAD, qwl::BN_CLICKED), 0);
  }
  // The window is destroyed explicitly while the dialog object, the service and the temporary
  // directory still exist.
  dialog.DestroyWindow();
}
BENCHMARK(BM_DclfEditorFill255)->Unit(benchmark::kMillisecond);

}  // namespace
